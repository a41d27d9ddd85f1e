#include "hints/HintManager.h"

#include <array>
#include <set>

#include "ads/AdServices.h"
#include "ads/VideoAdButton.h"
#include "engine/Describe.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Messages.h"
#include "engine/Object.h"
#include "inventory/ItemManager.h"
#include "presentation/SoundManager.h"
#include "state/Settings.h"

namespace hk {

namespace {

// The constant form of a catalogue row; created() copies each into a clsHintData, while validate()
// reads the rows directly.
struct Row {
    const char* id;
    const char* key;
    int32_t v;
};

// The catalogue in the order the room is solved: each row matches while its
// step is still open, so the first match is the next step to take. The
// door's last step is two: while a piece of the sun emblem is missing
// (hint38, any of the three), then with the emblem whole (hint36), so that
// each hint's pages hold in every state where it is chosen.
constexpr std::array<Row, 40> kCatalogue{{
    {"hint1", "Darts_isCleared", 0},      {"hint2", "Egg_isCleared", 0},
    {"hint3", "isvKeyD1", 1},             {"hint4", "KeyD1_isUnlocked", 0},
    {"hint5", "Drawer1_isCleared", 0},    {"hint6", "isvHeart", 1},
    {"hint7", "issHeart", 0},             {"hint8", "Toolbox_isCleared", 0},
    {"hint9", "isvScrewDriver", 1},       {"hint10", "Screw_isAllDetached", 0},
    {"hint11", "Board_isCleared", 0},     {"hint12", "isvKeyDiary", 1},
    {"hint13", "KeyDiary_isUnlocked", 0}, {"hint14", "Diary_isCleared", 0},
    {"hint15", "isvKeyD2", 1},            {"hint16", "KeyD2_isUnlocked", 0},
    {"hint17", "isvOpera", 1},            {"hint18", "issOpera", 0},
    {"hint19", "Drawer2_isCleared", 0},   {"hint20", "isvMirror", 1},
    {"hint21", "issMirror", 0},           {"hint22", "isvKeyD3", 1},
    {"hint23", "KeyD3_isUnlocked", 0},    {"hint24", "Drawer3_isCleared", 0},
    {"hint25", "isvHammer", 1},           {"hint26", "issHammer1", 0},
    {"hint27", "isvMemo", 1},             {"hint28", "issHammer2", 0},
    {"hint29", "isvKeyHacchi", 1},        {"hint30", "Hacchi_isUnlocked", 0},
    {"hint31", "Hacchi_isCleared", 0},    {"hint32", "issAirMail", 0},
    {"hint33", "Clock_isCleared", 0},     {"hint34", "isvKeyDoor", 1},
    {"hint35", "KeyDoor_isUnlocked", 0},  {"hint38", "issPiece1", 0},
    {"hint38", "issPiece2", 0},           {"hint38", "issPiece3", 0},
    {"hint36", "KeyDoor_isCleared", 0},   {"hint37", "KeyDoor_isCleared", 1},
}};

// Marks "no row matched"; _ShowHint() compares against it, so no catalogue row may use this id.
constexpr const char* kNoHint = "hint999";
constexpr const char* kWatched = "_isWatched";

bool activeInScene(const engine::Ref<engine::Object>& o) { return o && o->activeInScene(); }

// Children are copied first: activation hooks may change the tree.
std::vector<engine::Object*> childrenOf(engine::Object& o) {
    std::vector<engine::Object*> out;
    for (auto& c : o.children()) out.push_back(c.get());
    return out;
}

}  // namespace

HintManager::HintManager() { placement_ = engine::Engine::current().config().text("ads.video_placement"); }

void HintManager::describe(engine::ClassInfo<HintManager>& c) {
    c.field("pHint", &HintManager::pHint).required();
    c.field("AdMessageBox", &HintManager::AdMessageBox).required();
    c.field("NoNetwork", &HintManager::NoNetwork).required();
    c.field("HintDetail", &HintManager::HintDetail).required();
    c.field("Hints", &HintManager::Hints).required();
    c.field("taptonext", &HintManager::taptonext).required();
    c.field("taptoclose", &HintManager::taptoclose).required();
    c.field("objWhiteOut", &HintManager::objWhiteOut);
    c.operation("ShowHint", &HintManager::ShowHint);
    c.operation("PushYES", &HintManager::PushYES);
    c.operation("PushNO", &HintManager::PushNO);
    c.operation("PushClose", &HintManager::PushClose);
    c.operation("CloseHint", &HintManager::CloseHint);
    c.operation("ShowNextFrame", &HintManager::ShowNextFrame);
    c.validates(&HintManager::validate);
}
HK_COMPONENT(HintManager);

// Every catalogue id needs its pages "frame1" to "frameN" without gaps: a
// hint without pages, or with a missing one, would leave the player before
// an empty card (with no pages at all, before one with no close control).
void HintManager::validate(HintManager& m, engine::Diagnostics& d) {
    engine::Object* hints = m.Hints.get();
    if (!hints) return;
    std::set<std::string> ids;
    for (const Row& row : kCatalogue) {
        if (!ids.insert(row.id).second) continue;  // a hint of more rows than one
        engine::Object* h = hints->child(row.id);
        if (!h) {
            d.error(hints->where(), hints->name() + " has no child " + row.id);
            continue;
        }
        size_t n = h->childCount();
        if (n == 0) d.error(h->where(), std::string(row.id) + " has no pages");
        std::vector<bool> seen(n + 1, false);
        for (auto& page : h->children()) {
            const std::string& name = page->name();
            size_t k = 0;
            for (size_t i = 1; i <= n; ++i)
                if (name == "frame" + std::to_string(i)) k = i;
            if (k == 0 || seen[k])
                d.error(page->where(), std::string(row.id) + ": page '" + name + "' is not one of frame1 to frame" +
                                           std::to_string(n) + " (numbered from 1 without gaps)");
            else
                seen[k] = true;
        }
    }
}

void HintManager::created() {
    engine::Log::info("HintManager Start.");
    object().setActive(true);
    // The overlay starts closed, whatever was left active in the scene.
    HideAll();
    // Emptied first, so a repeated call cannot double the rows.
    HintDatas.clear();
    for (const Row& row : kCatalogue) HintDatas.emplace_back(row.id, row.key, row.v);
}

void HintManager::ShowHint() {
    // Refused before the sound and before the item detail closes, so a tap during an open overlay
    // or a white-out has no effect at all.
    if (activeInScene(pHint) || activeInScene(objWhiteOut)) return;
    SoundManager::PlaySound("ItemSelect");
    ItemManager::CloseDetail();
    _ShowHint();
}

void HintManager::_ShowHint() {
    keyData = GetKeyData();
    // For example "hint5_isWatched"; unlock() later writes under this same key.
    strKey = keyData.id + kWatched;
    engine::Log::info(strKey);
    // Leaves before pHint is turned on: an overlay with no card in it would make ShowHint() refuse
    // every later tap.
    if (keyData.id == kNoHint) return;
    pHint->setActive(true);
    bool reachable = engine().platform().internetReachable;
    bool watched = engine().store().getInt(strKey, 0) != 0;
    // The mark is tested before the connection, so a hint already unlocked opens offline too.
    if (watched)
        ShowHintDetail();
    else if (reachable)
        ShowAdMessageBox();
    else
        ShowNoNetwork();
}

// Returns the first matching row, so the order of HintDatas decides. With Darts_isCleared at 1 and
// Egg_isCleared at 0, hint1 fails and hint2 is chosen. The last two rows test KeyDoor_isCleared
// for 0 and for 1, so the fallback is reached only when that flag holds some other value.
clsHintData HintManager::GetKeyData() {
    clsHintData fallback(kNoHint, "", 0);
    for (const clsHintData& row : HintDatas) {
        int32_t value = Settings::data.at(row.key);
        engine::Log::info(row.key + "=" + std::to_string(value));
        if (value == row.v) return row;
    }
    return fallback;
}

void HintManager::PushYES() {
    ShowAd();
    // Only the offer closes; pHint stays active, so ShowHint() does not start another choice while
    // the video result is awaited.
    HideAdMessageBox();
}

void HintManager::PushNO() {
    SoundManager::PlaySound("ItemSelect");
    CloseHint();
}

void HintManager::PushClose() {
    SoundManager::PlaySound("Arrow");
    CloseHint();
}

void HintManager::CloseHint() { HideAll(); }

// Closes every card as well as the overlay, so the next opening shows just the card that
// _ShowHint() picks.
void HintManager::HideAll() {
    pHint->setActive(false);
    HideAdMessageBox();
    HideHintDetail();
    HideNoNetwork();
}

void HintManager::ShowAdMessageBox() { AdMessageBox->setActive(true); }
void HintManager::HideAdMessageBox() { AdMessageBox->setActive(false); }
void HintManager::ShowNoNetwork() { NoNetwork->setActive(true); }
void HintManager::HideNoNetwork() { NoNetwork->setActive(false); }

void HintManager::ShowHintDetail() {
    HintDetail->setActive(true);
    // All hints go off first, so the pages of an earlier hint cannot show beside the chosen one.
    for (engine::Object* h : childrenOf(*Hints)) h->setActive(false);
    engine::Object* chosen = Hints->child(keyData.id);
    hint = chosen ? chosen->ref() : engine::Ref<engine::Object>();
    hint->setActive(true);
    frameidx = 1;
    // The child count serves as the number of the last page, which holds because validate()
    // demands frame1 to frameN without gaps.
    framenum = int32_t(hint->childCount());
    ShowFrame();
}

void HintManager::HideHintDetail() {
    HintDetail->setActive(false);
    for (engine::Object* h : childrenOf(*Hints)) h->setActive(false);
}

// Shows the page numbered frameidx and hides its siblings, then offers either "next" or "close".
// With three pages, frameidx 1 and 2 give taptonext and 3 gives taptoclose; a single page offers
// closing at once.
void HintManager::ShowFrame() {
    const std::string shown = "frame" + std::to_string(frameidx);
    for (engine::Object* page : childrenOf(*hint)) {
        if (page->name().compare(0, 5, "frame") != 0) engine::Log::error("Hint frame index error.000");
        page->setActive(page->name() == shown);
    }
    bool last = frameidx == framenum;
    taptonext->setActive(!last);
    taptoclose->setActive(last);
}

void HintManager::ShowNextFrame() {
    SoundManager::PlaySound("Arrow");
    ++frameidx;
    if (frameidx > framenum) engine::Log::error("Hint frame index error.001");
    ShowFrame();
}

void HintManager::ShowAd() {
    // The result comes in a later frame; a manager gone by then takes none.
    auto self = ref<HintManager>();
    auto onResult = [self](ShowResult result) {
        if (HintManager* m = self.get()) m->HandleShowResult(result);
    };
    sendToAdManager("SetSkipInterstatialTrue");
    videoAds().Show(placement_, onResult);
}

// A failed video unlocks the hint just as a finished one does, after asking for an interstitial;
// only a skipped one closes the overlay and leaves the hint locked.
void HintManager::HandleShowResult(ShowResult result) {
    engine::Log::info(ShowResultLine(result));
    switch (result) {
        case ShowResult::Failed:
            sendToAdManager("ShowInterstitial");
            unlock();
            break;
        case ShowResult::Skipped: CloseHint(); break;
        case ShowResult::Finished: unlock(); break;
    }
}

void HintManager::unlock() {
    // strKey still names the hint picked by the last _ShowHint(), so the mark and the pages shown
    // next belong together.
    engine().store().setInt(strKey, 1);
    ShowHintDetail();
    Settings::Save();
}

// The ad object is kept for the whole process. Without it the send fails
// and ends the operation that made it: no video, or no unlock.
void HintManager::sendToAdManager(const char* operation) {
    engine::send(engine().scene().findByName("AdManager"), operation);
}

}  // namespace hk
