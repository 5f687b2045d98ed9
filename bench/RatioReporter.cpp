#include "RatioReporter.h"

#include <cstdio>

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0) {
            seconds_[run.benchmark_name()] =
                run.real_accumulated_time / static_cast<double>(run.iterations);
        }
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\n%-40s %-40s %8s %8s\n", "case", "against", "ratio", "target");
    for (const Ratio& ratio : ratios_) {
        const auto measured = seconds_.find(ratio.measured);
        const auto reference = seconds_.find(ratio.reference);
        if (measured == seconds_.end() || reference == seconds_.end()) {
            continue;
        }
        const double value = measured->second / reference->second;
        if (ratio.target > 0) {
            std::printf("%-40s %-40s %8.3f %8.2f  %s\n", ratio.measured.c_str(),
                        ratio.reference.c_str(), value, ratio.target,
                        value <= ratio.target ? "ok" : "OVER");
        } else {
            std::printf("%-40s %-40s %8.3f %8s\n", ratio.measured.c_str(), ratio.reference.c_str(),
                        value, "-");
        }
    }
    std::fflush(stdout);
}

int RunWithRatios(int argc, char** argv, std::vector<RatioReporter::Ratio> ratios) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter(std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
