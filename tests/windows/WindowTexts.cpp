// Prints the text of every window inside the visible top-level window titled as the argument (its
// controls, and theirs), one a line in UTF-8, in the order Windows keeps them: what a person
// reads in an installer's page, for checks of Windows programs under Wine, where no screen reader
// interface reaches them. Linked with everything it needs, it runs in any Wine prefix. Ends with
// status 1 when no such window is open.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

namespace {

std::wstring TextOf(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

BOOL CALLBACK PrintText(HWND window, LPARAM /*unused*/) {
    const std::wstring wide = TextOf(window);
    if (!wide.empty()) {
        const int wideSize = static_cast<int>(wide.size());
        const int size =
            WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideSize, nullptr, 0, nullptr, nullptr);
        std::string text(static_cast<std::size_t>(size), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideSize, text.data(), size, nullptr, nullptr);
        std::printf("%s\n", text.c_str());
    }
    return TRUE;
}

struct Search {
    std::wstring title;
    HWND found = nullptr;
};

// Installers' captions may end in a space, which a person does not see.
BOOL CALLBACK FindTitled(HWND window, LPARAM searchAddress) {
    auto& search = *reinterpret_cast<Search*>(searchAddress);
    std::wstring text = TextOf(window);
    while (!text.empty() && text.back() == L' ') {
        text.pop_back();
    }
    if (IsWindowVisible(window) != 0 && text == search.title) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: window_texts <window title>\n", stderr);
        return 2;
    }
    Search search;
    const int size = MultiByteToWideChar(CP_UTF8, 0, argv[1], -1, nullptr, 0);
    search.title.resize(static_cast<std::size_t>(size));
    MultiByteToWideChar(CP_UTF8, 0, argv[1], -1, search.title.data(), size);
    search.title.pop_back();  // the terminating zero
    EnumWindows(FindTitled, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) {
        return 1;
    }
    // Lines ended as the checks on Linux read them, without a CR.
    _setmode(_fileno(stdout), _O_BINARY);
    EnumChildWindows(search.found, PrintText, 0);
    return 0;
}
