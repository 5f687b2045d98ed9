// Built into the program only under the sanitizers. Qt unloads its plugins (the platform, its
// shell integration, the graphics drivers they open) as the program ends, just before the leak
// check runs: memory that a plugin still holds in its globals then looks leaked, and its code has
// no name left to suppress it by. A dlclose that does nothing keeps every library mapped to the
// end, so that the check sees what each one still holds. The program's own definition comes
// before the C library's for every library that calls it.
extern "C" int dlclose(void* /*handle*/) {
    return 0;
}
