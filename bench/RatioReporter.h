#pragma once

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

// The console report, followed by each measured case as a ratio against its reference from the
// same run: absolute times mean little on a shared machine, ratios hold.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Ratio {
        std::string measured;
        std::string reference;
        double target;  // the ratio the case must stay within; 0 when it is only reported
    };

    explicit RatioReporter(std::vector<Ratio> ratios) : ratios_(std::move(ratios)) {}

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::vector<Ratio> ratios_;
    std::map<std::string, double> seconds_;
};

// Runs the registered benchmarks with the ratio report; the body of a benchmark's main.
int RunWithRatios(int argc, char** argv, std::vector<RatioReporter::Ratio> ratios);
