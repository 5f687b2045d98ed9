/*
 * Turns a MoveMethod into text, for building test case names and so that GoogleTest, which finds
 * PrintTo through the argument's namespace, prints a name in failure messages.
 */
#pragma once

#include <ostream>

#include "walk/internal/Walk2D.h"

namespace walk::internal {

inline const char* MethodName(MoveMethod method) {
    switch (method) {
        case MoveMethod::Fastest:
            return "Fastest";
        case MoveMethod::LookUp:
            return "LookUp";
        case MoveMethod::LookUpOnThreads:
            return "LookUpOnThreads";
        case MoveMethod::DrawEachMove:
            return "DrawEachMove";
    }
    return "?";
}

inline void PrintTo(MoveMethod method, std::ostream* out) {
    *out << MethodName(method);
}

}  // namespace walk::internal
