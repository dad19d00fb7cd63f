// Times single engine renders on request, so that a comparison script can
// alternate them with its peer's runs in one process lifetime (a shared,
// noisy machine then loads both alike).
//
// Reads lines "<what> <workers>" from standard input, <what> being an
// interpolation's short name (pass 1 alone) or "default" (the render at the
// start-up settings, passes 1 to 4), <workers> 0 for every core. Answers each
// with the milliseconds of one run, or "?" for a request it does not know.
// Prints "ready" once the scene is built.
#include "BenchScene.h"

#include <chrono>
#include <iostream>
#include <sstream>
#include <string>

int main() {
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
