// Prints the text the Windows clipboard holds (CF_UNICODETEXT) in UTF-8, byte for byte, its line
// ends as Windows programs read them: Wine hands the clipboard to X programs with LF line ends
// whatever the Windows text holds, so a check of what a Windows program pastes reads it here.
// Linked with everything it needs, it runs in any Wine prefix. Ends with status 1 when the
// clipboard holds no text.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

int main() {
    if (OpenClipboard(nullptr) == 0) {
        return 1;
    }
    std::string text;
    bool found = false;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT); data != nullptr) {
        if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data)); wide != nullptr) {
            const int size =
                WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
            if (size > 0) {
                text.resize(static_cast<std::size_t>(size));
                WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
                text.pop_back();  // the terminating zero
                found = true;
            }
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    if (!found) {
        return 1;
    }
    // As it is: no CR added before each LF.
    _setmode(_fileno(stdout), _O_BINARY);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}
