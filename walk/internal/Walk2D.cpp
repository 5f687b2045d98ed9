#include "walk/internal/Walk2D.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "walk/Direction.h"
#include "walk/internal/CycleLookup.h"
#include "walk/internal/StoreOnThreads.h"

namespace walk::internal {
namespace {

// The walk as defined: one draw per move, each point from the one before. Each move is handed to
// the output on its own, and its point is stored, and its draw kept, once the output has taken it.
void DrawEachMove(const WalkSettings& settings, Path<T2DP>& path, WalkOutput& output,
                  Generator& generator) {
    const double step = static_cast<double>(settings.StepSize);
    for (std::uint32_t i = 1; i < settings.NSteps; ++i) {
        const Generator beforeDraw = generator;
        const auto direction = static_cast<Direction>(generator() % 4);
        const T2DP& previous = path[i - 1];
        T2DP point = previous;
        switch (direction) {
            case Direction::Left:
                point.x = previous.x - step;
                break;
            case Direction::Right:
                point.x = previous.x + step;
                break;
            case Direction::Up:
                point.y = previous.y + step;
                break;
            case Direction::Down:
                point.y = previous.y - step;
                break;
        }
        const Move move{TruncToInt32(point.x), TruncToInt32(point.y), direction};
        try {
            output.TakeMoves(i, std::span(&move, 1), false);
        } catch (...) {
            generator = beforeDraw;
            throw;
        }
        path[i] = point;
    }
}

// The walk read off the cycle. Should the output throw, the points of the blocks before are
// stored before the exception goes on, and the generator is left as the draws of those moves
// would have left it. On one thread a block's points are stored as soon as the output has taken
// its moves. On several, the output takes every move first and the threads then share the path:
// a point is still stored only once its move has been taken.
void LookUpMoves(const WalkSettings& settings, Path<T2DP>& path, WalkOutput& output,
                 Generator& generator, unsigned threads) {
    const Generator seeded = generator;
    const auto catchUp = [&](std::uint32_t moves) {
        generator = seeded;
        generator.discard(moves);
    };
    CycleLookup lookup(settings, seeded.state(), path.size() * sizeof(T2DP));
    const auto storeOnThreads = [&](std::uint32_t end) {
        StoreOnThreads(1, end, threads, [&](std::uint32_t first, std::uint32_t count) {
            lookup.Store(path, first, count);
        });
    };
    for (CycleLookup::Block block; lookup.Next(block);) {
        try {
            output.TakeMoves(block.first, block.moves, block.retraced);
        } catch (...) {
            if (threads > 1) {
                storeOnThreads(block.first);
            }
            catchUp(block.first - 1);
            throw;
        }
        if (threads == 1) {
            lookup.Store(path, block.first, static_cast<std::uint32_t>(block.moves.size()));
        }
    }
    if (threads > 1) {
        storeOnThreads(settings.NSteps);
    }
    catchUp(settings.NSteps == 0 ? 0 : settings.NSteps - 1);
}

// The method a run asked for `wanted` uses.
MoveMethod MethodFor(const WalkSettings& settings, MoveMethod wanted) {
    if (wanted == MoveMethod::DrawEachMove || !CycleLookup::IsExactFor(settings)) {
        return MoveMethod::DrawEachMove;
    }
    if (wanted == MoveMethod::Fastest) {
        return settings.NSteps >= kThreadedPoints && MachineStoreThreads() > 1
                   ? MoveMethod::LookUpOnThreads
                   : MoveMethod::LookUp;
    }
    return wanted;
}

}  // namespace

MoveMethod Walk2D(const WalkSettings& settings, Path<T2DP>& path, WalkOutput& output,
                  Generator& generator, const std::function<std::time_t()>& now, MoveMethod wanted,
                  MoveMethod* ran) {
    output.WriteHeader();
    output.ClearPlot();
    path.resize(settings.NSteps);
    const double startX = settings.XStart;
    const double startY = settings.YStart;
    if (!path.empty()) {
        path[0].x = startX;
        path[0].y = startY;
    }
    output.MovePen(TruncToInt32(startX), TruncToInt32(startY));
    generator.seed(static_cast<std::uint32_t>(now()));

    const MoveMethod method = MethodFor(settings, wanted);
    if (ran != nullptr) {
        *ran = method;
    }
    switch (method) {
        case MoveMethod::LookUpOnThreads:
            // Asked for by name, it runs on two threads at least, even where one core is all.
            LookUpMoves(settings, path, output, generator, std::max(2u, MachineStoreThreads()));
            break;
        case MoveMethod::LookUp:
            LookUpMoves(settings, path, output, generator, 1);
            break;
        default:
            DrawEachMove(settings, path, output, generator);
            break;
    }
    return method;
}

}  // namespace walk::internal
