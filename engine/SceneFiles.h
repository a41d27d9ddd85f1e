#pragma once
// Parsed scene files kept between scene loads. A file is parsed when first
// asked for and again only when its modification time or size on disk has
// changed since (or after forget()), so a scene loaded a second time costs
// its building, not the parsing of its text. Between runs they may be kept
// on disk as well (engine/SceneCache.h).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/Data.h"
#include "engine/SceneCache.h"

namespace engine {

class SceneFiles {
public:
    // The tree of `file` (its messages naming it `shownName`): the one kept,
    // when the file is as it was then; else what `read` makes of it, kept.
    // `read` gives nothing (having said why) or throws DataError when the
    // file cannot be read or parsed; nothing is kept then.
    std::shared_ptr<const Data> load(const std::filesystem::path& file, const std::string& shownName,
                                     const std::function<std::optional<Data>()>& read);
    // Whether a file (a picture a scene names) exists. One found is taken to
    // stay, so a scene loaded again looks only for those it missed.
    bool exists(const std::filesystem::path& file);
    // Every file is read again at its next load, and looked for again.
    void forget() {
        entries_.clear();
        found_.clear();
    }
    size_t parses() const { return parses_; }  // files parsed so far

    // Parsed files kept on disk between runs, in `dir` (none by default).
    void keepOnDisk(std::filesystem::path dir) { disk_ = SceneCache(std::move(dir)); }
    const SceneCache& disk() const { return disk_; }

private:
    struct Entry {
        std::filesystem::file_time_type modified;
        uintmax_t size = 0;
        std::string shownName;
        std::shared_ptr<const Data> data;
    };
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_set<std::string> found_;
    size_t parses_ = 0;
    SceneCache disk_;
};

}  // namespace engine
