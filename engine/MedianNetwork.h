#pragma once
// A selection network for the middle of `Count` values: Batcher's odd-even
// merge sort of Count wires, cut back to the comparisons the middle wire
// depends on. For distinct values it leaves the middle value (the one at
// sorted place Count / 2) on wire Count / 2, whatever their order, with a
// fixed list of minimum and maximum steps and no branches, so that many
// pixels can run it side by side in vector lanes. Internal to the engine.
#include <array>
#include <cstddef>

// One comparison: wire a receives the smaller of a and b, wire b the larger;
// a step whose result on one wire is not needed leaves that wire alone.
struct CompareStep {
    int a = 0, b = 0;
    bool keepMin = false, keepMax = false;
};

template <int Count> struct MedianNetwork {
    static constexpr int Middle = Count / 2;
    static constexpr int MaxSteps = 512;
    std::array<CompareStep, MaxSteps> steps{};
    int size = 0;

    constexpr MedianNetwork() {
        // The sort, for any Count: the network of the next power of two with
        // the comparisons that touch wires beyond Count left out (those
        // wires would hold values larger than all others and never move).
        std::array<CompareStep, MaxSteps> sort{};
        int sorts = 0;
        for (int p = 1; p < Count; p += p)
            for (int k = p; k > 0; k /= 2)
                for (int j = k % p; j + k < Count; j += k + k)
                    for (int i = 0; i < k && i + j + k < Count; ++i)
                        if ((i + j) / (p + p) == (i + j + k) / (p + p))
                            sort[size_t(sorts++)] = {i + j, i + j + k, true, true};
        // Backwards from the middle wire: a step is kept when a wire it
        // writes is still needed, and then needs both wires it reads.
        std::array<bool, Count> needed{};
        needed[Middle] = true;
        std::array<CompareStep, MaxSteps> kept{};
        int keptCount = 0;
        for (int s = sorts - 1; s >= 0; --s) {
            CompareStep step = sort[size_t(s)];
            step.keepMin = needed[size_t(step.a)];
            step.keepMax = needed[size_t(step.b)];
            if (!step.keepMin && !step.keepMax)
                continue;
            needed[size_t(step.a)] = needed[size_t(step.b)] = true;
            kept[size_t(keptCount++)] = step;
        }
        for (int s = 0; s < keptCount; ++s)
            steps[size_t(s)] = kept[size_t(keptCount - 1 - s)];
        size = keptCount;
    }
};

template <int Count> inline constexpr MedianNetwork<Count> MedianSteps{};

// Runs the network on v[0 .. Count - 1] with the given minimum and maximum;
// the middle value ends on v[Count / 2].
template <int Count, class V, class Min, class Max>
[[gnu::always_inline]] inline void SelectMiddle(V* v, Min&& min, Max&& max) {
    constexpr const auto& net = MedianSteps<Count>;
#pragma GCC unroll 512
    for (int s = 0; s < net.size; ++s) {
        const CompareStep& step = net.steps[size_t(s)];
        const V a = v[step.a], b = v[step.b];
        if (step.keepMin)
            v[step.a] = min(a, b);
        if (step.keepMax)
            v[step.b] = max(a, b);
    }
}
