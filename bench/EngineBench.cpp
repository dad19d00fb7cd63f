// Speed of the engine's passes on a 6000 x 4000 picture turned by 30 degrees
// into its outer frame (7198 x 6466), with one worker and with every core.
// Pixels per second are the frame pixels a pass writes.
#include "ImgCnv.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int SourceW = 6000;
constexpr int SourceH = 4000;
constexpr double Degrees = 30.0;

struct Scene {
    TBitmap source, work, result;
    int frameW = 0, frameH = 0;

    Scene() {
        source.SetPixelFormat(pf24bit);
        source.SetSize(SourceW, SourceH);
        // Smooth ramps with a fine pattern on top, so every kernel has
        // something to do.
        for (int y = 0; y < SourceH; ++y) {
            unsigned char* row = source.ScanLine(y);
            for (int x = 0; x < SourceW; ++x) {
                row[3 * x] = static_cast<unsigned char>((x ^ y) & 255);
                row[3 * x + 1] = static_cast<unsigned char>(y * 255 / SourceH);
                row[3 * x + 2] = static_cast<unsigned char>(x * 255 / SourceW);
            }
        }
        CnvSize(Degrees, SourceW, SourceH, &frameW, &frameH);
        // The view the display pipeline sets up for zoom 100 and no pan.
        ratio = 100.0;
        xsizeI = frameW;
        ysizeI = frameH;
        dX = static_cast<int>((frameW * 100 / ratio - SourceW) * 0.5);
        dY = static_cast<int>((frameH * 100 / ratio - SourceH) * 0.5);
        for (TBitmap* frame : {&work, &result}) {
            frame->SetWidth(frameW);
            frame->SetHeight(frameH);
            frame->SetPixelFormat(pf24bit);
        }
        Hokan = QString::fromUtf16(HokanModes[2].name);
        SetEngineWorkers(0);
        ImgCnv(1, &source, &work, Degrees, SourceW, SourceH, frameW, frameH);
    }

    void Pass(int pass, TBitmap* from, TBitmap* to) {
        ImgCnv(pass, from, to, Degrees, SourceW, SourceH, frameW, frameH);
    }

    static Scene& Get() {
        static Scene scene;
        return scene;
    }
};

void CountPixels(benchmark::State& state, const Scene& scene) {
    state.SetItemsProcessed(int64_t(state.iterations()) * scene.frameW * scene.frameH);
}

const char* const HokanLabels[] = {"nearest",  "bilinear", "bicubic4", "bicubic6",
                                   "lanczos4", "lanczos6", "spline4",  "spline6"};
const char* const AveLabels[] = {"none",      "average3", "average5", "gaussian3",
                                 "gaussian5", "median3",  "median5"};
const char* const EdgeLabels[] = {"none",      "cross3", "cross5", "diagonal3",
                                  "diagonal5", "all3",   "all5",   "graded5"};

void Register(const std::string& name, int workers,
              std::function<void(benchmark::State&, Scene&)> body) {
    const std::string full = name + (workers == 0 ? "/workers:all" : "/workers:1");
    benchmark::RegisterBenchmark(full.c_str(),
                                 [workers, body](benchmark::State& state) {
                                     Scene& scene = Scene::Get();
                                     SetEngineWorkers(workers);
                                     body(state, scene);
                                     CountPixels(state, scene);
                                     SetEngineWorkers(0);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(1.0);
}

void Reset() {
    Hokan = QString::fromUtf16(HokanModes[2].name);
    Ave = QString::fromUtf16(AveModes[0].name);
    Edge = QString::fromUtf16(EdgeModes[5].name);
    CoefY = CoefU = CoefV = CoefE = 0.0;
}

void RegisterAll() {
    for (int workers : {0, 1}) {
        for (size_t m = 0; m < HokanModes.size(); ++m) {
            Register(std::string("Pass1/") + HokanLabels[m], workers,
                     [m](benchmark::State& state, Scene& scene) {
                         Reset();
                         Hokan = QString::fromUtf16(HokanModes[m].name);
                         for (auto _ : state)
                             scene.Pass(1, &scene.source, &scene.work);
                     });
        }
        for (size_t m = 1; m < AveModes.size(); ++m) {
            Register(std::string("Pass2/") + AveLabels[m], workers,
                     [m](benchmark::State& state, Scene& scene) {
                         Reset();
                         Ave = QString::fromUtf16(AveModes[m].name);
                         for (auto _ : state)
                             scene.Pass(2, &scene.work, &scene.result);
                     });
        }
        for (size_t m = 1; m < EdgeModes.size(); ++m) {
            Register(std::string("Pass3/") + EdgeLabels[m], workers,
                     [m](benchmark::State& state, Scene& scene) {
                         Reset();
                         Edge = QString::fromUtf16(EdgeModes[m].name);
                         CoefE = 1.0;
                         for (auto _ : state)
                             scene.Pass(3, &scene.work, &scene.result);
                     });
        }
        // The render at the start-up settings: bicubic 4 x 4, no smoothing
        // pass, sharpening strength 0, then the grey mask; the frame copies
        // between the passes as the display pipeline makes them.
        Register("DefaultRender", workers, [](benchmark::State& state, Scene& scene) {
            Reset();
            for (auto _ : state) {
                scene.Pass(1, &scene.source, &scene.work);
                scene.Pass(3, &scene.work, &scene.result);
                scene.work.Assign(&scene.result);
                scene.Pass(4, &scene.work, &scene.result);
            }
        });
    }
}

}  // namespace

int main(int argc, char** argv) {
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
