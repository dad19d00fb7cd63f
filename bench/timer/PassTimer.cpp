// Times single engine renders on request, so that a comparison script can
// alternate them with its peer's runs in one process lifetime (a shared,
// noisy machine then loads both alike).
//
// Reads lines "<what> <workers>" from standard input, <what> being an
// interpolation's short name (pass 1 alone) or "default" (the render at the
// start-up settings, passes 1 to 4), <workers> 0 for every core. Answers each
// with the milliseconds of one run, or "?" for a request it does not know.
// Prints "ready" once the scene is built.
//
// "--form plain|avx2|avx512" holds the passes to that vector form or a
// narrower one (to time a narrower machine's form on a wider processor).
#include "BenchScene.h"
#include "VectorSwitch.h"

#include <chrono>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    for (int a = 1; a < argc; ++a) {
        const std::string form = a + 1 < argc && !std::strcmp(argv[a], "--form") ? argv[++a] : "";
        if (form == "plain")
            LimitVectorForm(VectorForm::Plain);
        else if (form == "avx2")
            LimitVectorForm(VectorForm::Avx2);
        else if (form != "avx512") {
            std::cerr << "usage: " << argv[0] << " [--form plain|avx2|avx512]" << std::endl;
            return 2;
        }
    }
    bench::Scene scene;
    std::cout << "ready" << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream request(line);
        std::string what;
        int workers = 0;
        if (!(request >> what >> workers)) {
            std::cout << "?" << std::endl;
            continue;
        }
        bench::Scene::ResetModes();
        const bool render = what == "default";
        if (!render && !bench::Scene::SelectHokan(what)) {
            std::cout << "?" << std::endl;
            continue;
        }
        SetEngineWorkers(workers);
        const auto start = std::chrono::steady_clock::now();
        if (render)
            scene.DefaultRender();
        else
            scene.Pass(1, &scene.source, &scene.work);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        std::cout << took.count() << std::endl;
    }
    return 0;
}
