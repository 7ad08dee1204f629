// The start of the benchmarks that drive windows: offscreen, with the shared
// pictures registered and the application set up before the first window, and
// every window destroyed at the end.
#include "platform/forms.h"
#include "ui/frame.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::registerSharedResources();
    vcl::Application->Initialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    vcl::Application->DestroyForms();
    return 0;
}
