// A program that crashes on purpose, by writing through a null pointer, as a faulty test program
// would: run under Wine as every Windows test is, it must end in failure, never as a pass.
#include <cstdint>
#include <cstdio>

int main(int argc, char** /*argv*/) {
    std::puts("writing through a null pointer");
    std::fflush(stdout);
    // The address comes from the command line's count (1 without arguments, so 0 here), so
    // that nothing at build time knows it is null.
    auto* const target = reinterpret_cast<volatile int*>(static_cast<std::uintptr_t>(argc - 1));
    *target = 1;
    std::puts("still running after the write");
    return 0;
}
