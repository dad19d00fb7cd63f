// Stepping through a folder as the slide show does, and listing a large
// folder, which every step does anew.
//
// FolderStep: one slide-show tick after another through 200 JPEG pictures
// of 4000 x 3000 (written once, at a low quality, into a folder under the
// temporary folder and reused by later runs). Besides the whole tick, each
// step times its parts on their own, on the same picture: the folder
// listing, the decode, the picture statistics and the render; what the tick
// costs beyond them is reported as "other". Each figure is the minimum and
// the median over the steps.
//
// FolderListing: FileGet over a folder of 10,000 entries (8,000 pictures
// among other files), and FileSearch looking the last picture up in it.
#include "BenchStats.h"
#include "Colour.h"
#include "FolderListing.h"
#include "JpegImage.h"
#include "PictureInput.h"
#include "SDIMAIN.h"
#include "SourceType.h"
#include "StringList.h"
#include "Unit2.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int StepPictures = 200;
constexpr int PictureWidth = 4000;
constexpr int PictureHeight = 3000;
constexpr int ListedEntries = 10000;

// Milliseconds that fn takes.
template <class F> double TimeMs(F&& fn) {
    QElapsedTimer clock;
    clock.start();
    fn();
    return clock.nsecsElapsed() / 1e6;
}

struct Samples {
    std::vector<double> ms;
    void Report(benchmark::State& state, const std::string& name) {
        state.counters[name + "_min_ms"] = Min(ms);
        state.counters[name + "_median_ms"] = Median(ms);
    }
};

// A folder under the temporary folder, made once and kept for later runs:
// `ready` names a file written last, so an interrupted run starts over.
QString BenchFolder(const char* name, int entries, void (*fill)(const QString&, int)) {
    const QString folder = QDir::temp().filePath(QString::fromLatin1(name)) + QLatin1Char('/');
    const QString ready = folder + QStringLiteral("ready-%1").arg(entries);
    if (QFile::exists(ready))
        return folder;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    fill(folder, entries);
    QFile(ready).open(QIODevice::WriteOnly);
    return folder;
}

// Photograph-like pictures (gradients under a few shapes), each a little
// different, at a low quality to keep the folder small.
void WriteJpegs(const QString& folder, int count) {
    QImage image(PictureWidth, PictureHeight, QImage::Format_RGB32);
    for (int i = 0; i < count; ++i) {
        QPainter painter(&image);
        QLinearGradient sky(0, 0, PictureWidth, PictureHeight);
        sky.setColorAt(0, QColor::fromHsv((i * 37) % 360, 120, 230));
        sky.setColorAt(1, QColor::fromHsv((i * 53 + 180) % 360, 200, 60));
        painter.fillRect(image.rect(), sky);
        for (int k = 0; k < 12; ++k) {
            painter.setBrush(QColor::fromHsv((i * 11 + k * 29) % 360, 180, 200));
            painter.drawEllipse(
                QPoint((i * 97 + k * 331) % PictureWidth, (i * 61 + k * 257) % PictureHeight),
                300 + k * 40, 200 + k * 30);
        }
        painter.end();
        TJPEGImage jpeg;
        jpeg.SetImage(image.convertToFormat(QImage::Format_BGR888));
        jpeg.SetCompressionQuality(30);
        jpeg.SaveToFile(folder + QStringLiteral("photo%1.jpg").arg(i, 3, 10, QLatin1Char('0')));
    }
}

// Empty files: the listing reads names and attributes, never contents.
void WriteManyNames(const QString& folder, int count) {
    static const char* const extensions[] = {".jpg", ".png", ".bmp", ".JPG", ".txt"};
    for (int i = 0; i < count; ++i)
        QFile(folder + QStringLiteral("IMG_%1%2")
                           .arg(i, 5, 10, QLatin1Char('0'))
                           .arg(QLatin1String(extensions[i % 5])))
            .open(QIODevice::WriteOnly);
}

void FolderStep(benchmark::State& state) {
    const QString folder = BenchFolder("GlimmoraSpinStepBench", StepPictures, WriteJpegs);
    InitEngineGlobals();
    InitMainGlobals();
    InitOutputGlobals();
    auto form = std::make_unique<TSDIAppForm>();
    form->show();
    CurrentFile = folder + QStringLiteral("photo000.jpg");
    FileSearch(SearchCurrent);
    LoadCurrentFile();
    form->Timer1->SetEnabled(true);  // the show runs; its timer is driven by hand

    Samples tick, listing, decode, stats, render, other;
    for (auto _ : state) {
        // The parts on their own, on the picture the tick is about to load.
        const QString current = CurrentFile;
        listing.ms.push_back(TimeMs([] { FileSearch(SearchNext); }));
        const QString next = CurrentFile;
        CurrentFile = current;
        decode.ms.push_back(TimeMs([&] { CnvToBmp(SrcJpg, next); }));
        // On every core, as the tick no longer waits for it: the tick starts
        // it on a thread of its own, so "other" leaves it out.
        stats.ms.push_back(TimeMs([] { CalcAve(); }));
        // The tick itself, from the current picture to the next.
        tick.ms.push_back(TimeMs([&] { form->Timer1Timer(); }));
        benchmark::DoNotOptimize(CurrentFile == next);
        // A render of the same picture as the tick's own, which is the first
        // with Fit, Adj and Full on.
        render.ms.push_back(TimeMs([] { ImgDisp(0, RenderCaller::ImgGetSub); }));
        other.ms.push_back(tick.ms.back() - listing.ms.back() - decode.ms.back() -
                           render.ms.back());
    }
    form->Timer1->SetEnabled(false);
    tick.Report(state, "tick");
    listing.Report(state, "listing");
    decode.Report(state, "decode");
    stats.Report(state, "stats");
    render.Report(state, "render");
    other.Report(state, "other");
    state.counters["frame_w"] = xsizeI;
    state.counters["frame_h"] = ysizeI;
}

BENCHMARK(FolderStep)->Iterations(StepPictures)->Unit(benchmark::kMillisecond)->UseRealTime();

void FolderListing(benchmark::State& state) {
    const QString folder = BenchFolder("GlimmoraSpinListBench", ListedEntries, WriteManyNames);
    const QString probe = folder + QStringLiteral("IMG_00000.jpg");
    Samples get, search;
    int listed = 0;
    for (auto _ : state) {
        get.ms.push_back(TimeMs([&] {
            TStringList list;
            FileGet(probe, &list);
            listed = list.Count();
        }));
        CurrentFile = folder + QStringLiteral("IMG_09998.JPG");
        search.ms.push_back(TimeMs([] { FileSearch(SearchNext); }));
    }
    get.Report(state, "FileGet");
    search.Report(state, "FileSearch");
    state.counters["pictures"] = listed;
}

BENCHMARK(FolderListing)->Iterations(30)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
