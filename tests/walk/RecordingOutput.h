#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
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
    void TakeMoves(std::uint32_t first, std::span<const Move> moves, bool retraced) override {
        blocks.push_back({first, static_cast<std::uint32_t>(moves.size()), retraced});
        for (std::size_t k = 0; k < moves.size(); ++k) {
            const Move& move = moves[k];
            calls.push_back({OutputCall::DrawSegmentTo, 0, -1, move.x, move.y});
            calls.push_back({OutputCall::WriteStepRow, static_cast<std::int64_t>(first + k),
                             static_cast<int>(move.direction), move.x, move.y});
        }
    }
};

// A fingerprint of every output effect of a run, for runs too long to record call by call.
// `throwAtMove` makes it give up: at 0 when the pen is put on the start, otherwise when handed the
// span that holds that move, having taken none of it, as a plot that fails to draw would.
struct HashingOutput : WalkOutput {
    static constexpr std::uint64_t kNever = UINT64_MAX;

    std::uint64_t hash = 14695981039346656037ull;
    std::uint64_t calls = 0;
    std::uint64_t throwAtMove = kNever;
    std::uint64_t gaveUpAt = kNever;  // the first move of the span it gave up on, once it has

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
            gaveUpAt = 0;
            throw GaveUp{};
        }
        Mix(2 ^ Pack(x, y) << 3);
    }
    void WriteHeader() override { Mix(4); }
    void TakeMoves(std::uint32_t first, std::span<const Move> moves, bool) override {
        if (throwAtMove >= first && throwAtMove - first < moves.size()) {
            gaveUpAt = first;
            throw GaveUp{};
        }
        for (std::size_t k = 0; k < moves.size(); ++k) {
            const Move& move = moves[k];
            Mix(3 ^ Pack(move.x, move.y) << 3);
            Mix(5 ^ static_cast<std::uint64_t>(first + k) << 3 ^
                std::uint64_t{static_cast<std::uint8_t>(move.direction)} << 40);
            Mix(Pack(move.x, move.y));
        }
    }
};

}  // namespace walk::testing
