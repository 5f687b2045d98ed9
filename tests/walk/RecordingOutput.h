#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "walk/Direction.h"

namespace walk::testing {

// Every output call of a run, in order, as (operation, arguments).
struct OutputCall {
    enum Kind { ClearPlot, MovePen, DrawSegmentTo, WriteHeader, WriteStepRow } kind;
    std::int64_t index = 0;
    int direction = -1;
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(const OutputCall&, const OutputCall&) = default;
    friend std::ostream& operator<<(std::ostream& out, const OutputCall& call) {
        static const char* const names[] = {"ClearPlot", "MovePen", "DrawSegmentTo", "WriteHeader",
                                            "WriteStepRow"};
        return out << names[call.kind] << "(" << call.index << ", " << call.direction << ", "
                   << call.x << ", " << call.y << ")";
    }
};

struct RecordingOutput {
    std::vector<OutputCall> calls;

    void ClearPlot() { calls.push_back({OutputCall::ClearPlot}); }
    void MovePen(std::int32_t x, std::int32_t y) {
        calls.push_back({OutputCall::MovePen, 0, -1, x, y});
    }
    void DrawSegmentTo(std::int32_t x, std::int32_t y) {
        calls.push_back({OutputCall::DrawSegmentTo, 0, -1, x, y});
    }
    void WriteHeader() { calls.push_back({OutputCall::WriteHeader}); }
    void WriteStepRow(std::uint32_t index, Direction direction, std::int32_t x, std::int32_t y) {
        calls.push_back({OutputCall::WriteStepRow, index, static_cast<int>(direction), x, y});
    }
};

// A fingerprint of every output call of a run, for runs too long to record call by call.
struct HashingOutput {
    std::uint64_t hash = 14695981039346656037ull;
    std::uint64_t calls = 0;

    void Mix(std::uint64_t value) {
        hash = (hash ^ value) * 1099511628211ull;
        ++calls;
    }
    static std::uint64_t Pack(std::int32_t x, std::int32_t y) {
        return static_cast<std::uint32_t>(x) | std::uint64_t{static_cast<std::uint32_t>(y)} << 32;
    }
    void ClearPlot() { Mix(1); }
    void MovePen(std::int32_t x, std::int32_t y) { Mix(2 ^ Pack(x, y) << 3); }
    void DrawSegmentTo(std::int32_t x, std::int32_t y) { Mix(3 ^ Pack(x, y) << 3); }
    void WriteHeader() { Mix(4); }
    void WriteStepRow(std::uint32_t index, Direction direction, std::int32_t x, std::int32_t y) {
        Mix(5 ^ std::uint64_t{index} << 3 ^
            std::uint64_t{static_cast<std::uint8_t>(direction)} << 40);
        Mix(Pack(x, y));
    }
};

}  // namespace walk::testing
