/*
 * Caches parsed scene files by normalized path. load() returns the kept tree while modification
 * time, size and shown name all match, and otherwise drops the entry and calls read. exists()
 * remembers only the files it found.
 */
#include "engine/SceneFiles.h"

namespace engine {

std::shared_ptr<const Data> SceneFiles::load(const std::filesystem::path& file, const std::string& shownName,
                                             const std::function<std::optional<Data>()>& read) {
    std::error_code ec;
    auto modified = std::filesystem::last_write_time(file, ec);
    uintmax_t size = ec ? 0 : std::filesystem::file_size(file, ec);
    std::string key = file.lexically_normal().string();
    if (!ec) {
        auto it = entries_.find(key);
        if (it != entries_.end() && it->second.modified == modified && it->second.size == size &&
            it->second.shownName == shownName)
            return it->second.data;
    }
    entries_.erase(key);
    // Read after the file's time and size were taken: a change while it is
    // read makes the next load read it again.
    std::optional<Data> parsed = read();
    if (!parsed) return nullptr;
    auto data = std::make_shared<const Data>(std::move(*parsed));
    ++parses_;
    // Without a readable time and size there is nothing to compare at the next load, so the tree
    // is returned but not kept.
    if (!ec) entries_[key] = {modified, size, shownName, data};
    return data;
}

bool SceneFiles::exists(const std::filesystem::path& file) {
    std::string key = file.string();
    if (found_.count(key)) return true;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return false;
    found_.insert(key);
    return true;
}

}  // namespace engine
