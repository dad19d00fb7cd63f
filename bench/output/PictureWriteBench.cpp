// Writing a 6000 x 4000 output picture in each of the five formats at the
// default settings (JPEG quality 80, PNG level 6), through ImgOut as the
// output tasks call it: the time of one write, and the memory the write takes
// beyond the picture it writes from (peak resident memory during the write
// less the resident memory before it, in megabytes and in copies of the
// 72 MB picture).
//
// The picture comes from the BMP file named by GS_BENCH_PICTURE (the
// comparison script bench/output_vs_pillow.py hands the same file to Pillow),
// or else is made here: smooth colour gradients with a little noise, like a
// photograph.
#include "BenchStats.h"
#include "SDIMAIN.h"
#include "Unit2.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int PictureWidth = 6000;
constexpr int PictureHeight = 4000;
constexpr double PictureBytes = double(PictureWidth) * PictureHeight * 3;

void MakePicture(TBitmap* bitmap) {
    bitmap->SetSize(PictureWidth, PictureHeight);
    unsigned noise = 1;
    for (int y = 0; y < PictureHeight; ++y) {
        unsigned char* row = bitmap->ScanLine(y);
        for (int x = 0; x < PictureWidth; ++x) {
            noise = noise * 1103515245u + 12345u;
            const int jitter = int(noise >> 28) - 8;
            row[3 * x] =
                static_cast<unsigned char>(std::clamp(x * 255 / PictureWidth + jitter, 0, 255));
            row[3 * x + 1] =
                static_cast<unsigned char>(std::clamp(y * 255 / PictureHeight + jitter, 0, 255));
            row[3 * x + 2] = static_cast<unsigned char>(
                std::clamp(((x / 7 + y / 5) & 255) / 2 + 64 + jitter, 0, 255));
        }
    }
}

// The written file goes into the folder named by GS_BENCH_OUTPUT, where the
// comparison script reads it back, or else into a temporary folder beside
// the run (not in memory).
void ImgOutWrite(benchmark::State& state, const char* extension) {
    QTemporaryDir temporary(QStringLiteral("glimmora-bench-XXXXXX"));
    const QString kept = qEnvironmentVariable("GS_BENCH_OUTPUT");
    const QDir dir(kept.isEmpty() ? temporary.path() : kept);
    const QString path = dir.filePath(QStringLiteral("out") + QString::fromLatin1(extension));
    long extraKb = 0;
    for (auto _ : state) {
        ResetPeak();
        const long before = StatusKb("VmRSS");
        ImgOut(path);
        extraKb = std::max(extraKb, StatusKb("VmHWM") - before);
    }
    state.counters["extra_MB"] = double(extraKb) / 1024;
    state.counters["extra_copies"] = double(extraKb) * 1024 / PictureBytes;
    state.counters["file_MB"] = double(QFile(path).size()) / (1024 * 1024);
}

}  // namespace

BENCHMARK_CAPTURE(ImgOutWrite, bmp, ".bmp")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(ImgOutWrite, jpg, ".jpg")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(ImgOutWrite, tif, ".tif")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(ImgOutWrite, gif, ".gif")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(ImgOutWrite, png, ".png")->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitEngineGlobals();
    InitMainGlobals();
    InitOutputGlobals();  // the settings dialog's defaults: JPEG 80, PNG 6
    TSDIAppForm form;
    {
        TBitmap picture;
        const QString file = qEnvironmentVariable("GS_BENCH_PICTURE");
        if (file.isEmpty())
            MakePicture(&picture);
        else
            picture.LoadFromFile(file);
        form.Image1->Picture()->Assign(&picture);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
