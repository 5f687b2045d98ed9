#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

// Google Benchmark's own report, in whatever format its flags ask for, and beside it each measured
// case as a ratio against its reference from the same run: absolute times mean little on a shared
// machine, ratios hold. Ratios are of real time, the library's measure, with the ratio of CPU
// time beside them. The table follows the console report on standard output; when the report is
// JSON or CSV, it goes to standard error so that standard output stays machine-readable.
class RatioReporter : public benchmark::BenchmarkReporter {
public:
    struct Ratio {
        std::string measured;
        std::string reference;
        double target;  // the ratio the case must stay within; 0 when it is only reported
    };

    RatioReporter(benchmark::BenchmarkReporter& display, std::vector<Ratio> ratios)
        : display_(display), ratios_(std::move(ratios)) {}

    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    benchmark::BenchmarkReporter& display_;
    std::vector<Ratio> ratios_;
    struct LibraryMedian {
        double seconds;
        double cpuSeconds;
        std::int64_t repetitions;
    };
    // Seconds per iteration of every repetition, by benchmark name, and the library's medians.
    std::map<std::string, std::vector<double>> seconds_;
    std::map<std::string, std::vector<double>> cpuSeconds_;
    std::map<std::string, LibraryMedian> medians_;
};

// Runs the registered benchmarks with the ratio report; the body of a benchmark's main. The
// repetitions of all the benchmarks run interleaved in a random order unless the command line
// says otherwise (--benchmark_enable_random_interleaving=false): on a shared machine whose speed
// changes over seconds, a case and its reference measured one after the other can see two
// different machines, while interleaved, their medians see the same mix.
int RunWithRatios(int argc, char** argv, std::vector<RatioReporter::Ratio> ratios);
