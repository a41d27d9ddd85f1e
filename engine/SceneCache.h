#pragma once
// Parsed scene files kept on disk between runs, in a compact form that is
// read far faster than YAML is parsed: a start reads the room's trees
// instead of parsing its files.
//
// An entry holds the file's text whole and serves only the same text, byte
// for byte, under the same name: any change of a file parses it again,
// whatever its time stamps say. An entry that cannot be read (damaged, cut
// short, of another format) is ignored and written again; entries are
// written whole to a file of their own and then renamed into place, so a
// reader never meets half of one. Failing to write one only costs the next
// start its parse.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/Data.h"

namespace engine {

class SceneCache {
public:
    // An empty folder keeps nothing.
    explicit SceneCache(std::filesystem::path dir = {}) : dir_(std::move(dir)) {}

    // The tree of the file at `file` (its nodes naming it `shownName`), when
    // an entry for exactly this text is kept.
    std::optional<Data> find(const std::filesystem::path& file, const std::string& shownName,
                             const std::string& text) const;
    void keep(const std::filesystem::path& file, const std::string& shownName, const std::string& text,
              const Data& tree) const;
    // Where the entry of `file` lies.
    std::filesystem::path entryFor(const std::filesystem::path& file) const;

private:
    std::filesystem::path dir_;
};

// The cache's default folder: $XDG_CACHE_HOME/hollowkey/scenes, else
// ~/.cache/hollowkey/scenes.
std::filesystem::path defaultSceneCacheDir();

}  // namespace engine
