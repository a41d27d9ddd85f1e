#pragma once
// Faults for store tests, made for real: another process's lock on a store,
// a small file system that fills up or turns read-only, and a run as a
// normal user (for whom a write-protected file really is one).

#include <filesystem>
#include <functional>
#include <string>

struct sqlite3;

namespace hk::test {

// Holds the write lock of a store file through a connection of its own,
// as another process would, until released or destroyed.
class StoreLock {
public:
    explicit StoreLock(const std::filesystem::path& file);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    void release();

private:
    sqlite3* db_ = nullptr;
};

// A tmpfs of `bytes` mounted on a fresh folder; needs root. Unmounted when
// destroyed.
class SmallFileSystem {
public:
    // Empty when one can be mounted here; else why not (for GTEST_SKIP).
    static std::string unavailable();

    explicit SmallFileSystem(size_t bytes);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    void setReadOnly(bool readOnly);
    // Fills the free space with a file of its own; empty() removes it.
    void fill();
    void empty();

private:
    std::filesystem::path dir_;
    size_t bytes_;
};

// Runs `body` in a child process as a normal user (nobody, when the tests
// run as root), and returns its exit status; 99 means the child crashed.
int runAsNormalUser(const std::function<int()>& body);

// The store file's values as text, one "key=value" a line, read through a
// connection of its own (what a new process would find); "" for no file or
// one without values yet.
std::string storeContents(const std::filesystem::path& file);

}  // namespace hk::test
