/*
 * Polls the save store each frame and compares what it reports with what the player has already
 * been told. update() shows a banner and starts its countdown when there is news, and otherwise
 * runs the countdown down; idleFor() tells how long until the next update matters. The told marks
 * are static, shared by the whole process, while the countdowns belong to the component.
 */
#include "state/SaveNotice.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Describe.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace hk {

int32_t SaveNotice::told = 0;
bool SaveNotice::toldKept = false;

namespace {

// The file as the player finds it: the home folder as "~".
std::string shownPath(const std::filesystem::path& file) {
    std::string path = file.string();
    const char* home = std::getenv("HOME");
    std::string prefix = home && *home ? std::string(home) + "/" : "";
    // The slash ending the prefix keeps /home/annex from passing for /home/ann. With
    // HOME=/home/ann, /home/ann/x/save.db becomes ~/x/save.db; a HOME of "/" leaves paths whole.
    if (!prefix.empty() && prefix != "//" && path.compare(0, prefix.size(), prefix) == 0)
        return "~/" + path.substr(prefix.size());
    return path;
}

}  // namespace

void SaveNotice::describe(engine::ClassInfo<SaveNotice>& c) {
    c.field("banner", &SaveNotice::banner).required();
    c.field("seconds", &SaveNotice::seconds);
    c.field("keptBanner", &SaveNotice::keptBanner).required();
    c.field("keptFile", &SaveNotice::keptFile).required();
    c.field("keptSeconds", &SaveNotice::keptSeconds);
    c.operation("OnKeptClick", &SaveNotice::OnKeptClick);
    c.resetsStatics(&SaveNotice::resetStatics);
}
HK_COMPONENT(SaveNotice);

void SaveNotice::resetStatics() {
    told = 0;
    toldKept = false;
}

void SaveNotice::update(float dt) {
    engine::Store& store = engine().store();
    if (!toldKept && store.movedAside()) {
        toldKept = true;
        keptLeft_ = keptSeconds;
        keptFile->setText(shownPath(*store.movedAside()));
        keptBanner->setActive(true);
        // The countdown runs only while the banner shows, and not in the frame that shows it.
        engine::Log::info("Save notice shown: the earlier save was kept as " + store.movedAside()->string() + ".");
    } else if (keptBanner->activeSelf() && (keptLeft_ -= dt) <= 0) {
        keptBanner->setActive(false);
    }
    // The store's count against the count told: 3 against 2 shows the banner once, then both are
    // 3. The return leaves a fresh banner its full time.
    if (store.savingFailures() > told) {
        told = store.savingFailures();
        left_ = seconds;
        banner->setActive(true);
        engine::Log::info("Save notice shown: progress is not being saved.");
        return;
    }
    if (!banner->activeSelf()) return;
    left_ -= dt;
    if (left_ <= 0 || store.saving()) banner->setActive(false);
}

void SaveNotice::OnKeptClick() { keptBanner->setActive(false); }

// New failures come with the store's commits; a file kept aside is known
// from the start; a shown notice goes after its time.
double SaveNotice::idleFor() const {
    engine::Store& store = engine().store();
    if (!toldKept && store.movedAside()) return 0;
    double next = engine::kNotByTime;
    if (banner && banner->activeSelf()) next = std::max(double(left_), 0.0);
    // The sooner countdown wins: 4 s and 9 s left give 4.
    if (keptBanner && keptBanner->activeSelf()) next = std::min(next, std::max(double(keptLeft_), 0.0));
    return next;
}

}  // namespace hk
