// Speed of the engine's passes on a 6000 x 4000 picture turned by 30 degrees
// into its outer frame (7198 x 6466), with one worker and with every core.
// Pixels per second are the frame pixels a pass writes.
#include "BenchScene.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <utility>

namespace {

using bench::Scene;

// Built once, by the first benchmark that runs, and shared by all the rest. Its constructor runs
// outside every timed loop and already writes pass 1 into work, so passes 2 and 3 below start from
// a resampled frame.
Scene& TheScene() {
    static Scene scene;
    return scene;
}

void CountPixels(benchmark::State& state, const Scene& scene) {
    // Items are frame pixels written, not source pixels: each iteration counts 7198 × 6466 =
    // 46,542,268.
    state.SetItemsProcessed(int64_t(state.iterations()) * scene.frameW * scene.frameH);
}

// Indexed by the same m as AveModes and EdgeModes; the loops below start at 1, so entry 0, "none",
// only names a slot and is never registered.
const char* const AveLabels[] = {"none",      "average3", "average5", "gaussian3",
                                 "gaussian5", "median3",  "median5"};
const char* const EdgeLabels[] = {"none",      "cross3", "cross5", "diagonal3",
                                  "diagonal5", "all3",   "all5",   "graded5"};

void Register(const std::string& name, int workers,
              std::function<void(benchmark::State&, Scene&)> body) {
    // Workers 0 is the engine's every-core setting, so it gets the suffix "all".
    const std::string full = name + (workers == 0 ? "/workers:all" : "/workers:1");
    benchmark::RegisterBenchmark(full.c_str(),
                                 [workers, body](benchmark::State& state) {
                                     Scene& scene = TheScene();
                                     // Set per run and put back to 0 afterwards, so a one-worker
                                     // benchmark never leaves the next one, or the scene, on a
                                     // single core.
                                     SetEngineWorkers(workers);
                                     body(state, scene);
                                     CountPixels(state, scene);
                                     SetEngineWorkers(0);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(1.0);
}

// Pass 1 in each vector form the processor runs, one worker: which form
// pays for which interpolation.
void RegisterForms() {
    const std::pair<VectorForm, const char*> forms[] = {
        {VectorForm::Plain, "plain"}, {VectorForm::Avx2, "avx2"}, {VectorForm::Avx512, "avx512"}};
    for (const auto& [form, formLabel] : forms) {
        // Relies on the enum's order, Plain below Avx2 below Avx512; a form wider than the
        // processor runs is not registered at all.
        if (form > WidestVectorForm())
            continue;
        for (size_t m = 0; m < HokanModes.size(); ++m) {
            Register(std::string("Pass1Form/") + bench::HokanLabels[m] + "/" + formLabel, 1,
                     [m, form](benchmark::State& state, Scene& scene) {
                         Scene::ResetModes();
                         Hokan = QString::fromUtf16(HokanModes[m].name);
                         LimitVectorForm(form);
                         for (auto _ : state)
                             scene.Pass(1, &scene.source, &scene.work);
                         // Lifts the limit again so later benchmarks run in the widest form
                         // available.
                         LimitVectorForm(VectorForm::Avx512);
                     });
        }
    }
}

void RegisterAll() {
    RegisterForms();
    // Every group below is registered twice, first on all cores and then on one.
    for (int workers : {0, 1}) {
        for (size_t m = 0; m < HokanModes.size(); ++m) {
            Register(std::string("Pass1/") + bench::HokanLabels[m], workers,
                     [m](benchmark::State& state, Scene& scene) {
                         Scene::ResetModes();
                         Hokan = QString::fromUtf16(HokanModes[m].name);
                         for (auto _ : state)
                             scene.Pass(1, &scene.source, &scene.work);
                     });
        }
        for (size_t m = 1; m < AveModes.size(); ++m) {
            Register(std::string("Pass2/") + AveLabels[m], workers,
                     [m](benchmark::State& state, Scene& scene) {
                         Scene::ResetModes();
                         Ave = QString::fromUtf16(AveModes[m].name);
                         // Reads the frame pass 1 left in work, which no benchmark after the
                         // constructor changes.
                         for (auto _ : state)
                             scene.Pass(2, &scene.work, &scene.result);
                     });
        }
        for (size_t m = 1; m < EdgeModes.size(); ++m) {
            Register(std::string("Pass3/") + EdgeLabels[m], workers,
                     [m](benchmark::State& state, Scene& scene) {
                         Scene::ResetModes();
                         Edge = QString::fromUtf16(EdgeModes[m].name);
                         // ResetModes leaves strength 0, so each sharpening mode is timed at
                         // strength 1 instead.
                         CoefE = 1.0;
                         for (auto _ : state)
                             scene.Pass(3, &scene.work, &scene.result);
                     });
        }
        // The render at the start-up settings.
        Register("DefaultRender", workers, [](benchmark::State& state, Scene& scene) {
            Scene::ResetModes();
            // Re-runs pass 1 on each iteration as well, so this times the whole render.
            for (auto _ : state)
                scene.DefaultRender();
        });
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Registered before Initialize so that filters given on the command line match these names.
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
