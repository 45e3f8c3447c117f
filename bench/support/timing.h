// Timings the benchmarks share: one piece of work in seconds, and two pieces timed in turn in
// every iteration, so that both meet the same state of the machine.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace bench {

template <typename Work>
double Seconds(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs `first` and then `second` in each iteration and reports the mean time of each, as
// "<firstName>_ms" and "<secondName>_ms", and "ratio": the second's time over the first's.
template <typename First, typename Second>
void TimeInTurn(benchmark::State& state, const std::string& firstName, First&& first,
                const std::string& secondName, Second&& second) {
    double firstSeconds = 0;
    double secondSeconds = 0;
    for (auto _ : state) {
        firstSeconds += Seconds(first);
        secondSeconds += Seconds(second);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters[firstName + "_ms"] = firstSeconds * 1e3 / iterations;
    state.counters[secondName + "_ms"] = secondSeconds * 1e3 / iterations;
    state.counters["ratio"] = secondSeconds / firstSeconds;
}

}  // namespace bench
