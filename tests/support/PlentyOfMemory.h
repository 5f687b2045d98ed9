#pragma once

#include "walk/MemoryPolicy.h"

namespace walk::testing {

// The policy of a machine with memory to spare and no control group limit, whatever this one has
// free. The program checks the free memory before a path grows and refuses the walk when too
// little is left, so on a busy machine, or one with little memory, a test that runs a walk under
// the system's own reading would see it refused. Tests give it to every path and window that runs
// walks; a test about a refused walk gives its own policy instead, or this one with a limit.
MemoryPolicy PlentyOfMemory();

}  // namespace walk::testing
