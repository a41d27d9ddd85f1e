/*
 * Reads whole files into memory through POSIX calls, turning a failed call into a one-line message
 * that starts with the path. Both entry points share one check that refuses folders and oversized
 * regular files; the reader also counts bytes as they arrive, since a pipe has no size to check
 * beforehand.
 */
#include "engine/TextFile.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::string reason(int err) { return std::generic_category().message(err); }

std::string failure(const std::filesystem::path& file, int err) {
    return file.string() + ": " + (err == ENOENT ? std::string("no such file") : reason(err));
}

// What is there can be read as text: anything but a folder (a pipe is fine).
bool readable(const std::filesystem::path& file, const struct stat& st, std::string& error,
              size_t limit = kMaxTextFile) {
    if (S_ISDIR(st.st_mode)) {
        error = file.string() + ": a folder, not a file";
        return false;
    }
    if (S_ISREG(st.st_mode) && size_t(st.st_size) > limit) {
        error = file.string() + ": too big (" + std::to_string(st.st_size) + " bytes) to be one of the game's files";
        return false;
    }
    return true;
}

}  // namespace

bool readTextFile(const std::filesystem::path& file, std::string& text, std::string& error, size_t limit) {
    // Emptied first because a non-empty error marks a failed fstat below.
    error.clear();
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = failure(file, errno);
        return false;
    }
    struct stat st {};
    // Asks the open descriptor, not the path, so the file checked is the file read.
    if (::fstat(fd, &st) != 0) error = failure(file, errno);
    if (!error.empty() || !readable(file, st, error, limit)) {
        ::close(fd);
        return false;
    }
    // A failure before this leaves the caller's text untouched; a later one leaves the part
    // already read.
    text.clear();
    if (S_ISREG(st.st_mode)) text.reserve(size_t(st.st_size));
    char buf[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = file.string() + ": " + reason(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        // Tested before appending, so text never exceeds limit: with limit 10 and 8 bytes held, 2
        // more pass and 3 fail.
        if (text.size() + size_t(n) > limit) {
            error = file.string() + ": too big to be one of the game's files";
            ::close(fd);
            return false;
        }
        text.append(buf, size_t(n));
    }
    ::close(fd);
    return true;
}

// On success error keeps its old content, unlike in readTextFile; the size limit is the default
// one.
bool canReadTextFile(const std::filesystem::path& file, std::string& error) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || ::access(file.c_str(), R_OK) != 0) {
        error = failure(file, errno);
        return false;
    }
    return readable(file, st, error);
}

}  // namespace engine
