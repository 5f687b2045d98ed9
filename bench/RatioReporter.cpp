/*
 * Passes every call on to the library's display reporter while collecting seconds per iteration
 * under each benchmark's name, then prints the table of ratios once all runs are reported. The run
 * function prepares the command line, builds the reporter around the default display and starts
 * the benchmarks. Runs must be reported before the table is made, since it is computed only from
 * what they left in the maps.
 */
#include "RatioReporter.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string_view>

namespace {

// Google Benchmark 1.8 put a skipped run's reason where 1.7 had an error flag; Debian 12 has 1.7,
// later releases 1.8 and on.
template <class BenchmarkRun>
bool Skipped(const BenchmarkRun& run) {
    // Testing for the member inside a template lets either library version compile, because the
    // branch not taken is discarded.
    if constexpr (requires { run.skipped; }) {
        return run.skipped != 0;
    } else {
        return run.error_occurred;
    }
}

// Takes a copy, so sorting leaves the caller's order alone. The list must not be empty. An even
// count averages the middle two: {4, 1, 3, 2} gives 2.5.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

bool RatioReporter::ReportContext(const Context& context) {
    return display_.ReportContext(context);
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    display_.ReportRuns(runs);
    for (const Run& run : runs) {
        // A skipped run has no usable time, and zero iterations would divide by zero.
        if (Skipped(run) || run.iterations <= 0) {
            continue;
        }
        const auto iterations = static_cast<double>(run.iterations);
        const double seconds = run.real_accumulated_time / iterations;
        const double cpuSeconds = run.cpu_accumulated_time / iterations;
        if (run.run_type == Run::RT_Iteration) {
            seconds_[run.benchmark_name()].push_back(seconds);
            cpuSeconds_[run.benchmark_name()].push_back(cpuSeconds);
        } else if (run.aggregate_name == "median") {
            // With --benchmark_report_aggregates_only the repetitions themselves are not reported.
            medians_[run.run_name.str()] = {seconds, cpuSeconds, run.repetitions};
        }
    }
}

void RatioReporter::Finalize() {
    display_.Finalize();
    std::FILE* out =
        dynamic_cast<benchmark::ConsoleReporter*>(&display_) != nullptr ? stdout : stderr;
    // Puts the report's buffered output ahead of the table when both streams share a terminal.
    std::fflush(stdout);
    // With repetitions, the median and the smallest of each side: the smallest is the least
    // disturbed by whatever else the machine was doing. The CPU median shows how much of a
    // change in the others is time spent waiting for the processor rather than working.
    std::fprintf(out, "\n%-40s %-28s %5s %8s %8s %8s %8s\n", "case", "against", "reps", "median",
                 "best", "cpu", "target");
    for (const Ratio& ratio : ratios_) {
        const auto measured = seconds_.find(ratio.measured);
        const auto reference = seconds_.find(ratio.reference);
        double median = 0;
        double cpuMedian = 0;
        std::size_t repetitions = 0;
        char best[16] = "-";
        if (measured != seconds_.end() && reference != seconds_.end()) {
            // Each side is reduced first and then divided, so repetitions are not paired: {3, 2,
            // 4} against {2, 2, 1} gives a median of 3 / 2 = 1.5 and a best of 2 / 1 = 2.
            median = Median(measured->second) / Median(reference->second);
            cpuMedian = Median(cpuSeconds_[ratio.measured]) / Median(cpuSeconds_[ratio.reference]);
            repetitions = measured->second.size();
            std::snprintf(
                best, sizeof best, "%.3f",
                *std::min_element(measured->second.begin(), measured->second.end()) /
                    *std::min_element(reference->second.begin(), reference->second.end()));
        } else {
            // Only the library's medians may be there; the smallest repetition is then unknown and
            // its column keeps the dash. A case with neither, such as one filtered out, gets no
            // row.
            const auto measuredMedian = medians_.find(ratio.measured);
            const auto referenceMedian = medians_.find(ratio.reference);
            if (measuredMedian == medians_.end() || referenceMedian == medians_.end()) {
                continue;
            }
            median = measuredMedian->second.seconds / referenceMedian->second.seconds;
            cpuMedian = measuredMedian->second.cpuSeconds / referenceMedian->second.cpuSeconds;
            repetitions = static_cast<std::size_t>(measuredMedian->second.repetitions);
        }
        std::fprintf(out, "%-40s %-28s %5zu %8.3f %8s %8.3f", ratio.measured.c_str(),
                     ratio.reference.c_str(), repetitions, median, best, cpuMedian);
        if (ratio.target > 0) {
            // The median alone decides: with a target of 1.15, 1.10 is ok and 1.20 is OVER. The
            // exit code does not change.
            std::fprintf(out, " %8.2f  %s\n", ratio.target, median <= ratio.target ? "ok" : "OVER");
        } else {
            std::fprintf(out, " %8s\n", "-");
        }
    }
    std::fflush(out);
}

int RunWithRatios(int argc, char** argv, std::vector<RatioReporter::Ratio> ratios) {
    std::vector<char*> arguments(argv, argv + argc);
    static char interleaved[] = "--benchmark_enable_random_interleaving=true";
    constexpr std::string_view kFlag = "--benchmark_enable_random_interleaving";
    // Compares only the flag's beginning, so a value of false given by the user also counts as
    // present and is kept.
    if (std::none_of(arguments.begin(), arguments.end(), [kFlag](const char* argument) {
            return std::string_view(argument).substr(0, kFlag.size()) == kFlag;
        })) {
        arguments.push_back(interleaved);
    }
    argc = static_cast<int>(arguments.size());
    // Added after argc is taken, so it ends the array without being counted. The pointer is
    // fetched last because growing the vector can move its storage.
    arguments.push_back(nullptr);
    argv = arguments.data();
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows; anything left over ends the program before a
    // benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // The display the library's own flags choose; a --benchmark_out file is the library's too.
    const std::unique_ptr<benchmark::BenchmarkReporter> display(
        benchmark::CreateDefaultDisplayReporter());
    // Keeps a reference to the display, which is declared first and so outlives it.
    RatioReporter reporter(*display, std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
