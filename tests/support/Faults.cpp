/*
 * Makes a save store fail on purpose and reads back what it then holds. A second SQLite connection
 * can hold the write lock, a small tmpfs can be filled, emptied or remounted read-only, and a
 * forked child can run code without root's rights. storeContents turns a store into key=value
 * lines sorted by key, so two stores compare as plain strings.
 */
#include "tests/support/Faults.h"

#include <sqlite3.h>

#include <fstream>
#include <stdexcept>
#include <vector>

#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/Harness.h"

namespace hk::test {

StoreLock::StoreLock(const std::filesystem::path& file) {
    // BEGIN IMMEDIATE takes the write lock at once, not at a first write. Without
    // SQLITE_OPEN_CREATE, a missing file throws.
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot lock " + file.string() + ": " + sqlite3_errmsg(db_));
}

StoreLock::~StoreLock() { release(); }

void StoreLock::release() {
    // Lets the destructor follow an explicit release().
    if (!db_) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
}

std::string SmallFileSystem::unavailable() {
    if (::geteuid() != 0) return "mounting a small file system needs root; skipped";
    return "";
}

SmallFileSystem::SmallFileSystem(size_t bytes) : dir_(tempDir("smallfs")), bytes_(bytes) {
    std::string opts = "size=" + std::to_string(bytes) + ",mode=0777";
    if (::mount("tmpfs", dir_.c_str(), "tmpfs", 0, opts.c_str()) != 0)
        throw std::runtime_error("cannot mount a tmpfs on " + dir_.string());
}

SmallFileSystem::~SmallFileSystem() {
    ::umount2(dir_.c_str(), MNT_DETACH);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void SmallFileSystem::setReadOnly(bool readOnly) {
    // Size and mode are repeated, so only the read-only flag changes. The kernel refuses to go
    // read-only while a file there is open for writing, which ends in the throw.
    std::string opts = "size=" + std::to_string(bytes_) + ",mode=0777";
    unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    if (::mount("tmpfs", dir_.c_str(), "tmpfs", flags, opts.c_str()) != 0)
        throw std::runtime_error("cannot remount " + dir_.string());
}

void SmallFileSystem::fill() {
    std::ofstream out(dir_ / "filler", std::ios::binary);
    std::vector<char> block(4096, 'x');
    while (out.write(block.data(), std::streamsize(block.size()))) {
    }
    // What a block no longer holds, byte by byte.
    out.clear();
    // Each byte is flushed, since put() alone would succeed into the stream's buffer on a full
    // disk.
    while (out.put('x') && out.flush()) {
    }
}

void SmallFileSystem::empty() {
    std::error_code ec;
    std::filesystem::remove(dir_ / "filler", ec);
}

int runAsNormalUser(const std::function<int()>& body) {
    pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // The group goes first: once the root user id is given up, setgid would be refused.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(98);
        // Stays 99 when body throws.
        int status = 99;
        try {
            status = body();
        } catch (...) {
        }
        ::_exit(status);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Only the low eight bits arrive: a body returning 256 reads as 0. Death by a signal gives 99.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

std::string storeContents(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return "";
    // The usual way, and where that cannot make its side files (a full
    // disk), the file as it lies; a file we may not write, as it lies first,
    // as the store reads it (the usual way would leave side files behind).
    std::vector<std::string> names = {file.string(), "file:" + file.string() + "?immutable=1"};
    if (::access(file.c_str(), W_OK) != 0) std::swap(names[0], names[1]);
    // With immutable=1 SQLite takes no locks and ignores a -wal file, so commits still waiting
    // there don't show.
    for (const std::string& name : names) {
        sqlite3* db = nullptr;
        sqlite3_stmt* st = nullptr;
        std::string out;
        int tables = -1;
        if (sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'kv'", -1, &st, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            tables = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        st = nullptr;
        // A failed open or count leaves tables at -1, so rc stays SQLITE_ERROR and the next name
        // is tried.
        int rc = tables == 0 ? SQLITE_DONE : SQLITE_ERROR;  // no values yet: an empty store
        if (tables == 1 && sqlite3_prepare_v2(db, "SELECT key, value FROM kv ORDER BY key", -1, &st, nullptr) == SQLITE_OK)
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                out += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                out += '=';
                out += reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
                out += '\n';
            }
        sqlite3_finalize(st);
        sqlite3_close(db);
        // Rows read before an error are dropped with this pass's out, never returned as a partial
        // store.
        if (rc == SQLITE_DONE) return out;
    }
    return "(unreadable)";
}

}  // namespace hk::test
