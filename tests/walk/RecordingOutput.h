#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "walk/WalkOutput.h"

namespace walk::testing {

// Every output effect of a run, in order, as (operation, arguments): a taken move is a segment
// drawn to its point followed by its row.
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

// How a run handed out its moves.
struct BlockSeen {
    std::uint32_t first;
    std::uint32_t count;
    bool retraced;
};

struct RecordingOutput : WalkOutput {
    std::vector<OutputCall> calls;
    std::vector<BlockSeen> blocks;

    void ClearPlot() override { calls.push_back({OutputCall::ClearPlot}); }
    void MovePen(std::int32_t x, std::int32_t y) override {
        calls.push_back({OutputCall::MovePen, 0, -1, x, y});
    }
    void WriteHeader() override { calls.push_back({OutputCall::WriteHeader}); }
    void TakeMoves(MoveBlock& moves) override {
        blocks.push_back({moves.First(), moves.Count(), moves.Retraced()});
        while (moves.Remaining() != 0) {
            const Move move = moves.Take();
            calls.push_back({OutputCall::DrawSegmentTo, 0, -1, move.x, move.y});
            calls.push_back({OutputCall::WriteStepRow, move.index, static_cast<int>(move.direction),
                             move.x, move.y});
        }
    }
};

// A fingerprint of every output effect of a run, for runs too long to record call by call.
// `throwAtMove` makes it give up: at 0 when the pen is put on the start, otherwise right after
// taking that move, as a plot that fails to draw the move's segment would.
struct HashingOutput : WalkOutput {
    static constexpr std::uint64_t kNever = UINT64_MAX;

    std::uint64_t hash = 14695981039346656037ull;
    std::uint64_t calls = 0;
    std::uint64_t throwAtMove = kNever;

    struct GaveUp {};

    void Mix(std::uint64_t value) {
        hash = (hash ^ value) * 1099511628211ull;
        ++calls;
    }
    static std::uint64_t Pack(std::int32_t x, std::int32_t y) {
        return static_cast<std::uint32_t>(x) | std::uint64_t{static_cast<std::uint32_t>(y)} << 32;
    }
    void ClearPlot() override { Mix(1); }
    void MovePen(std::int32_t x, std::int32_t y) override {
        if (throwAtMove == 0) {
            throw GaveUp{};
        }
        Mix(2 ^ Pack(x, y) << 3);
    }
    void WriteHeader() override { Mix(4); }
    void TakeMoves(MoveBlock& moves) override {
        while (moves.Remaining() != 0) {
            const Move move = moves.Take();
            if (move.index == throwAtMove) {
                throw GaveUp{};
            }
            Mix(3 ^ Pack(move.x, move.y) << 3);
            Mix(5 ^ std::uint64_t{move.index} << 3 ^
                std::uint64_t{static_cast<std::uint8_t>(move.direction)} << 40);
            Mix(Pack(move.x, move.y));
        }
    }
};

}  // namespace walk::testing
