// The repaint of a plot window offscreen, as a slider drag asks for it: the
// paint handler recomputes everything and draws every plot, and the window
// shows the result. Beside it the repaint of an empty window of the same size,
// which is what the platform costs without any drawing.
#include "yostrane/Unit2.h"

#include "platform/forms.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {

class EmptyWindow : public vcl::TForm {
public:
    EmptyWindow() : TForm(QStringLiteral(":/bench/EmptyWindow.ui")) { OnPaint = [](vcl::TObject*) {}; }
};

EmptyWindow* emptyWindow = nullptr;

void BM_EmptyWindowRepaint(benchmark::State& state)
{
    if (!emptyWindow)
        vcl::Application->CreateForm(emptyWindow);
    emptyWindow->show();
    QApplication::processEvents();  // exposed, as a window on the screen is
    for (auto _ : state)
        emptyWindow->Refresh();
    emptyWindow->hide();
}
BENCHMARK(BM_EmptyWindowRepaint)->Unit(benchmark::kMicrosecond);

// Yostrane with a pole pair next to the circle and both pairs off the centre.
yostrane::TForm2* placedYostrane()
{
    if (!yostrane::Form2)
        vcl::Application->CreateForm(yostrane::Form2);
    auto* f = yostrane::Form2;
    f->show();
    QApplication::processEvents();
    f->ScrollBar1->setPosition(100);
    f->ScrollBar2->setPosition(150);
    f->ScrollBar3->setPosition(95);
    f->ScrollBar4->setPosition(40);
    f->ScrollBar6->setPosition(37);
    return f;
}

// The repaint that every handler asks for: the paint handler recomputes the
// amplitude on its 381 points and draws the z-plane and the plot panel, and
// the window shows it. The marker moves between repaints.
void BM_YostraneRepaint(benchmark::State& state)
{
    auto* f = placedYostrane();
    int marker = 0;
    for (auto _ : state) {
        marker = (marker + 7) % 381;
        f->marker = marker;
        f->Refresh();
    }
    f->hide();
}
BENCHMARK(BM_YostraneRepaint)->Unit(benchmark::kMicrosecond);

// A drag of the marker's scroll bar: the same repaint, and the scroll bar
// drawn at its new position.
void BM_YostraneMarkerDrag(benchmark::State& state)
{
    auto* f = placedYostrane();
    int marker = 0;
    for (auto _ : state) {
        marker = (marker + 7) % 381;
        f->ScrollBar5->setPosition(marker);
        QApplication::processEvents();
    }
    f->hide();
}
BENCHMARK(BM_YostraneMarkerDrag)->Unit(benchmark::kMicrosecond);

}  // namespace
