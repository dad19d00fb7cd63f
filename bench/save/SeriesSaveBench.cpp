// Saving turned pictures of a 6000 x 4000 source.
//
// SeriesSave: the series save of 20 pictures 15 degrees apart into the
// displayed frame as JPEG quality 80, at the start-up modes, run through
// FileSave with its dialogs scripted. Reports seconds per picture for the
// whole task, and, timed in the same run, for the output render alone and
// for the encode alone; what is left is the work in between.
//
// LargestFrameSave: a series of one and of four pictures at the largest
// output frame, 10000 x 10000 (the picture then takes 10000 x 6666 of it),
// reporting the peak memory the task adds to the source and the view; the
// count must not change it.
#include "BenchStats.h"
#include "DesktopBench.h"
#include "DialogScript.h"
#include "MessageBox.h"
#include "SDIMAIN.h"
#include "Unit2.h"
#include "Workers.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The window with the picture displayed as a load leaves it (Fit, Adj and
// Full on), and the settings dialog.
struct ShownPicture {
    // The first display after a load.
    void Redisplay() {
        form->CheckBox_Full->SetChecked(true);
        ImgDisp(6, RenderCaller::ImgGetSub);
    }
    std::unique_ptr<TSDIAppForm> form = ShowLargePicture();
    std::unique_ptr<TForm2> dialog = std::make_unique<TForm2>(form.get());
};

// One save task, its dialogs answered: the settings confirmed (with the
// specified size when given), then the name in the save dialog.
void Save(int mode, const QString& path, int filterIndex, int specifiedW = 0, int specifiedH = 0) {
    DialogScript script;
    script.OperateForm([&](QDialog& d) {
        auto& f = static_cast<TForm2&>(d);
        if (specifiedW > 0) {
            f.RadioButton_S3->click();
            Form2Xsize = specifiedW;
            Form2Ysize = specifiedH;
        } else {
            f.RadioButton_S2->click();
        }
        f.Button_OK->click();
    });
    script.ChooseFile(path, filterIndex);
    script.Answer(IDYES).Answer(IDYES);  // clear an existing series folder
    FileSave(mode);
}

// The displayed-size option in force, as the series below takes it after its
// settings dialog has taken the view out of its largest frame.
void TakeDisplayedFrame(ShownPicture& shown) {
    shown.form->CheckBox_Full->SetChecked(false);
    shown.dialog->RadioButton_S2->SetChecked(true);
    Form2Set();
}

// Rounds alternate the split timing with the whole task, so that a noisy
// neighbour on the machine weighs on both alike; minimum and median are
// reported.
void SeriesSave(benchmark::State& state) {
    constexpr int Count = 20;
    constexpr int Rounds = 5;
    SetEngineWorkers(static_cast<int>(state.range(0)));
    ShownPicture shown;
    QTemporaryDir dir;
    Form2Num = Count;
    Form2Step = 15.0;
    Form2Jpeg = 80;
    std::vector<double> total, render, encode;
    int frameW = 0, frameH = 0;
    for (auto _ : state) {
        for (int round = 0; round < Rounds; ++round) {
            // The series leaves the view in its last output frame (which
            // carries over into the redraw); every round starts from the
            // frame the picture was shown in.
            shown.Redisplay();
            TakeDisplayedFrame(shown);
            frameW = Form2Xsize;
            frameH = Form2Ysize;
            double renderS = 0, encodeS = 0;
            QElapsedTimer clock;
            const QString file = dir.filePath(QStringLiteral("one.jpg"));
            for (int i = 0; i < Count; ++i) {
                Form2Deg = i * 15.0;
                Form2Set();
                clock.start();
                ImgDisp(-1, RenderCaller::FileSaveSeries);
                renderS += clock.nsecsElapsed() / 1e9;
                clock.start();
                ImgOut(file);
                encodeS += clock.nsecsElapsed() / 1e9;
            }
            render.push_back(renderS / Count);
            encode.push_back(encodeS / Count);

            shown.Redisplay();
            clock.start();
            Save(2, dir.filePath(QStringLiteral("series")), 2);
            total.push_back(clock.nsecsElapsed() / 1e9 / Count);
        }
    }
    state.counters["s_per_picture_min"] = Min(total);
    state.counters["s_per_picture_med"] = Median(total);
    state.counters["render_s_min"] = Min(render);
    state.counters["render_s_med"] = Median(render);
    state.counters["encode_s_min"] = Min(encode);
    state.counters["encode_s_med"] = Median(encode);
    state.counters["frame_w"] = frameW;
    state.counters["frame_h"] = frameH;
    state.SetLabel(Hokan.toStdString());
}

void LargestFrameSave(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    SetEngineWorkers(0);
    ShownPicture shown;
    QTemporaryDir dir;
    Form2Num = count;
    Form2Step = 0.0;  // every picture the same frame: only the count differs
    long beforeKb = 0, peakKb = 0, afterKb = 0;
    for (auto _ : state) {
        beforeKb = StatusKb("VmRSS");
        ResetPeak();
        Save(2, dir.filePath(QStringLiteral("large")), 2, MaxSize, MaxSize);
        peakKb = StatusKb("VmHWM");
        afterKb = StatusKb("VmRSS");
    }
    state.counters["before_MB"] = beforeKb / 1024.0;
    state.counters["peak_MB"] = peakKb / 1024.0;
    state.counters["added_MB"] = (peakKb - beforeKb) / 1024.0;
    state.counters["after_MB"] = afterKb / 1024.0;
    // The picture fills the frame's width: 10000 x 6666.
    state.counters["picture_MB"] =
        3.0 * MaxSize * (MaxSize * PictureHeight / PictureWidth) / (1024 * 1024);
    state.counters["source_MB"] = 3.0 * PictureWidth * PictureHeight / (1024 * 1024);
}

// 0 workers: the render on every core; 1: on one core, as the encoder runs.
BENCHMARK(SeriesSave)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(LargestFrameSave)->Arg(1)->Arg(4)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return RunDesktopBenchmarks(argc, argv);
}
