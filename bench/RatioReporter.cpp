#include "RatioReporter.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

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
        if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0) {
            seconds_[run.benchmark_name()].push_back(run.real_accumulated_time /
                                                     static_cast<double>(run.iterations));
        }
    }
}

void RatioReporter::Finalize() {
    display_.Finalize();
    std::FILE* out =
        dynamic_cast<benchmark::ConsoleReporter*>(&display_) != nullptr ? stdout : stderr;
    std::fflush(stdout);
    // With repetitions, the median and the smallest of each side: the smallest is the least
    // disturbed by whatever else the machine was doing.
    std::fprintf(out, "\n%-40s %-28s %5s %8s %8s %8s\n", "case", "against", "reps", "median",
                 "best", "target");
    for (const Ratio& ratio : ratios_) {
        const auto measured = seconds_.find(ratio.measured);
        const auto reference = seconds_.find(ratio.reference);
        if (measured == seconds_.end() || reference == seconds_.end()) {
            continue;
        }
        const double median = Median(measured->second) / Median(reference->second);
        const double best = *std::min_element(measured->second.begin(), measured->second.end()) /
                            *std::min_element(reference->second.begin(), reference->second.end());
        std::fprintf(out, "%-40s %-28s %5zu %8.3f %8.3f", ratio.measured.c_str(),
                     ratio.reference.c_str(), measured->second.size(), median, best);
        if (ratio.target > 0) {
            std::fprintf(out, " %8.2f  %s\n", ratio.target, median <= ratio.target ? "ok" : "OVER");
        } else {
            std::fprintf(out, " %8s\n", "-");
        }
    }
    std::fflush(out);
}

int RunWithRatios(int argc, char** argv, std::vector<RatioReporter::Ratio> ratios) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // The display the library's own flags choose; a --benchmark_out file is the library's too.
    const std::unique_ptr<benchmark::BenchmarkReporter> display(
        benchmark::CreateDefaultDisplayReporter());
    RatioReporter reporter(*display, std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
