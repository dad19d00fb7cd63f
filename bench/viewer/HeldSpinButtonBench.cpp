// A spin button held down on a large picture: how many full renders a second
// the repeat reaches, and whether the window stays responsive (a release
// stops the repeat at once, with no renders queued up behind a slow one).
//
// Runs on the offscreen platform with a 1920 x 1080 screen unless
// QT_QPA_PLATFORM says otherwise, so the display frame is that of a common
// desktop: the picture is fitted into at most 1720 x 900 pixels.
#include "DesktopBench.h"
#include "SDIMAIN.h"
#include "SpinButton.h"
#include "Unit2.h"
#include "Workers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

QMouseEvent* MouseEvent(QWidget* widget, QEvent::Type type) {
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    return new QMouseEvent(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                           type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                           Qt::NoModifier);
}

// Counts the paints of the picture control: a render the user never sees
// painted is a render the repeat has starved the window of.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void RunLoopFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Holds the up arrow of the angle spin button for HoldMs. The release comes
// from another thread at a moment that knows nothing of the renders, as a
// real button release does, and waits in the event queue for the loop.
void HeldAngleArrow(benchmark::State& state) {
    constexpr int HoldMs = 5000;
    SetEngineWorkers(static_cast<int>(state.range(0)));
    auto form = ShowLargePicture();
    TSpinButton* spin = form->SpinButton_R0;
    QToolButton* arrow = spin->UpButton();
    dltdeg = 1.0;
    PaintCounter painted;
    form->Image1->installEventFilter(&painted);

    int renders = 0;
    double renderMs = 0.0;
    const std::function<void()> step = spin->OnUpClick;
    spin->OnUpClick = [&] {
        QElapsedTimer clock;
        clock.start();
        step();
        renderMs += clock.nsecsElapsed() / 1e6;
        ++renders;
    };

    double heldMs = 0.0, releaseMs = 0.0;
    int rendersWhileHeld = 0, rendersAfterRelease = 0;
    for (auto _ : state) {
        renders = 0;
        renderMs = 0.0;
        painted.paints = 0;
        QElapsedTimer clock;
        std::atomic<qint64> releasedAtNs{-1};
        clock.start();
        std::unique_ptr<QMouseEvent> press(MouseEvent(arrow, QEvent::MouseButtonPress));
        QCoreApplication::sendEvent(arrow, press.get());
        std::thread user([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(HoldMs));
            releasedAtNs = clock.nsecsElapsed();
            QCoreApplication::postEvent(arrow, MouseEvent(arrow, QEvent::MouseButtonRelease));
        });
        int rendersAtRelease = -1;
        while (arrow->isDown()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
            if (rendersAtRelease < 0 && releasedAtNs >= 0)
                rendersAtRelease = renders;
        }
        const qint64 handledAtNs = clock.nsecsElapsed();
        user.join();
        RunLoopFor(3 * TSpinButton::RepeatMs);
        heldMs = releasedAtNs / 1e6;
        releaseMs = (handledAtNs - releasedAtNs) / 1e6;
        rendersWhileHeld = rendersAtRelease < 0 ? renders : rendersAtRelease;
        rendersAfterRelease = renders - rendersWhileHeld;
    }
    // The first click is the press itself; the repeat starts FirstRepeatMs later.
    state.counters["renders_per_s"] =
        (rendersWhileHeld - 1) * 1000.0 / (heldMs - TSpinButton::FirstRepeatMs);
    state.counters["ms_per_render"] = renders ? renderMs / renders : 0.0;
    state.counters["frame_w"] = xsizeI;
    state.counters["frame_h"] = ysizeI;
    state.counters["release_wait_ms"] = releaseMs;
    state.counters["renders_after_release"] = rendersAfterRelease;
    state.counters["paints_per_render"] = renders ? double(painted.paints) / renders : 0.0;
    state.SetLabel(Hokan.toStdString());
}

// 0 workers: every core of the machine; 1: the render on one core, which
// makes a render far slower than the repeat interval.
BENCHMARK(HeldAngleArrow)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return RunDesktopBenchmarks(argc, argv);
}
