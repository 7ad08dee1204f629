// Entry point of every test executable: an offscreen application that lives
// for the whole run, with the C numeric locale that the programs rely on.
#include <gtest/gtest.h>

#include "platform/forms.h"
#include "real_display.h"
#include "ui/frame.h"

#include <QApplication>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testsupport::prepareRealDisplay();
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    ui::registerSharedResources();
    vcl::Application->Initialize();
    return RUN_ALL_TESTS();
}
