/*
 * Hooks the recorder into the flag map, the item selection and the log for as long as it lives,
 * and drops whatever arrives while quiet_ is above zero.
 */
#include "checker/PlayObserver.h"

#include "engine/Log.h"
#include "inventory/ItemManager.h"

namespace hk::check {

PlayObserver::PlayObserver() {
    FlagMap::watcher = this;
    ItemManager::selectionAsked = [this](const std::string& item) {
        if (!quiet_) asked.insert(item);
    };
    listener_ = engine::Log::addListener([this](const engine::LogLine& line) {
        if (!quiet_ && line.level == engine::LogLevel::Error) errors.push_back(line.text);
    });
}

PlayObserver::~PlayObserver() {
    engine::Log::removeListener(listener_);
    ItemManager::selectionAsked = nullptr;
    // Cleared only while it still points here, so an observer that took over later keeps its
    // place.
    if (FlagMap::watcher == this) FlagMap::watcher = nullptr;
}

void PlayObserver::read(std::string_view key) {
    if (!quiet_) reads.emplace(key);
}

void PlayObserver::written(std::string_view key) {
    if (!quiet_) writes.emplace(key);
}

}  // namespace hk::check
