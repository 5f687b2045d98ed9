// A program that starts a process of its own which inherits its standard output and error and
// outlives it, as Wine's desktop and server do for a program that first needs them. Run under
// Wine as every Windows test is, the program's output must still end when the program does:
// otherwise ctest, reading it until every process holding it has closed it, counts the rest of
// the run as that test's time.
//
// Usage: held_output_probe <folder>: the started process marks itself in the folder ("holding")
// as soon as it runs, and ends once the folder holds "release", or after five minutes.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

int Hold(const std::string& folder) {
    const std::string holding = folder + "\\holding";
    const HANDLE mark = CreateFileA(holding.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (mark == INVALID_HANDLE_VALUE) {
        return 1;
    }
    CloseHandle(mark);
    for (int waited = 0; waited < 3000 && !Exists(folder + "\\release"); ++waited) {
        Sleep(100);
    }
    DeleteFileA(holding.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--hold") {
        return Hold(argv[2]);
    }
    if (argc != 2) {
        std::fputs("usage: held_output_probe <folder>\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];
    // Appended piece by piece: MinGW-w64's g++ 12 warns (-Wrestrict) of a copy that overlaps
    // itself in the inlined operator+ of a literal and a string, which does not happen.
    std::string command = "\"";
    command += argv[0];
    command += "\" --hold \"";
    command += folder;
    command += '"';
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                       &startup, &process) == 0) {
        std::fprintf(stderr, "could not start the holding process (error %lu)\n", GetLastError());
        return 1;
    }
    CloseHandle(process.hThread);
    // Ends only once the started process holds the output, so that the test sees it held.
    while (!Exists(folder + "\\holding") &&
           WaitForSingleObject(process.hProcess, 100) == WAIT_TIMEOUT) {
    }
    CloseHandle(process.hProcess);
    std::puts(Exists(folder + "\\holding") ? "started a process that holds this output"
                                           : "the holding process ended at once");
    return 0;
}
