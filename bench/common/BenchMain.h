#pragma once

#include <functional>
#include <string>

// Makes the benchmark program print, after its benchmarks, the ratio of the median
// real times of two of them (each run with repetitions) beside the target it must
// not exceed. A namespace-scope object registers it, as BENCHMARK registers a
// benchmark.
struct MedianRatio {
    MedianRatio(std::string numerator, std::string denominator, double target);
};

// Another mode of the benchmark program: `program FLAG …` runs `mode` with the
// program's arguments in place of the benchmarks, once the application object
// exists.
struct ProgramMode {
    ProgramMode(std::string flag, std::function<int(int argc, char** argv)> mode);
};
