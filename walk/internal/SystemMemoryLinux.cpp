/*
 * Finds the available memory by passing walk::AvailableMemory a reader that gives a file's whole
 * text, or nothing when the file cannot be opened.
 */
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "walk/AvailableMemory.h"
#include "walk/internal/SystemMemory.h"

namespace walk::internal {
namespace {

std::optional<std::string> ReadSystemFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file sets failbit on `text`, not on `in`, so the result is an empty string rather
    // than nothing.
    text << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return text.str();
}

}  // namespace

std::optional<std::uint64_t> SystemAvailableMemory() {
    return walk::AvailableMemory(ReadSystemFile);
}

}  // namespace walk::internal
