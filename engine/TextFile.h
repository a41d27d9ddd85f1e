#pragma once
// Reads a whole text file (a scene, the configuration, a play script) for
// the game's own parsers. Every failure of the file system (no such file, a
// folder where a file belongs, no permission, a name too long, a file too
// big to be one of ours) comes back as a one-line reason naming the path,
// never as an exception.

#include <filesystem>
#include <string>

namespace engine {

constexpr size_t kMaxTextFile = 64 << 20;

// False with `error` set ("PATH: reason") when the file cannot be read, or
// is longer than `limit` bytes.
bool readTextFile(const std::filesystem::path& file, std::string& text, std::string& error,
                  size_t limit = kMaxTextFile);

// Whether the file could be read, without reading it; `error` as above.
bool canReadTextFile(const std::filesystem::path& file, std::string& error);

}  // namespace engine
