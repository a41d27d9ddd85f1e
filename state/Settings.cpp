/*
 * Holds the room's progress in one static map and moves it to and from the save store. At the
 * start, created picks the links for the language, fills the map with defaults through Init, then
 * lets Load lay the stored values over them; Load needs that order because it walks the map's own
 * keys. Save writes the top-level values, the flags and the items in one batch, while Delete wipes
 * the store and returns the map to its defaults. Bomb_isCleared stays out of the store: Save skips
 * it, and Load and Delete set it to 0.
 */
#include "state/Settings.h"

#include "engine/Describe.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "inventory/ItemManager.h"

namespace hk {

engine::Ref<engine::Object> Settings::instance;
FlagMap Settings::data;
// An alias and not a copy: a write to data changes what is read through this pointer.
FlagMap* Settings::data_Default = &Settings::data;
bool Settings::isSaved = false;
bool Settings::isCleared = false;
int32_t Settings::bombNum = 0;
std::string Settings::appID;
std::string Settings::homeURL, Settings::pcURL, Settings::appsURL;
std::string Settings::appsURL_ja, Settings::appsURL_en;
std::string Settings::reviewURL, Settings::kestrelURL, Settings::twitterURL, Settings::facebookURL;

namespace {
constexpr const char* kBombCleared = "Bomb_isCleared";
engine::Store& store() { return engine::Engine::current().store(); }
}  // namespace

Settings::Settings() {
    // The addresses are the deployment's: they come from the configuration.
    auto& cfg = engine::Engine::current().config();
    homeURL_ja = cfg.text("links.home_ja");
    homeURL_en = cfg.text("links.home_en");
    pcURL_ja = cfg.text("links.pc_ja");
    pcURL_en = cfg.text("links.pc_en");
    appsURL_ja = cfg.text("links.apps_ja");
    appsURL_en = cfg.text("links.apps_en");
    reviewURL = cfg.text("links.review");
    kestrelURL = cfg.text("links.partner");
    twitterURL = cfg.text("links.twitter");
    facebookURL = cfg.text("links.facebook");
    appID = cfg.text("app.id", "cellar07");
}

void Settings::describe(engine::ClassInfo<Settings>& c) { c.resetsStatics(&Settings::resetStatics); }
HK_COMPONENT(Settings);

void Settings::resetStatics() {
    instance.reset();
    data.clear();
    data_Default = &data;
    isSaved = isCleared = false;
    bombNum = 0;
    homeURL.clear();
    pcURL.clear();
    appsURL.clear();
}

void Settings::created() {
    // A later copy of the object stops here, so it cannot run Init over the progress of the kept
    // one.
    if (!object().scene().keepFirstInstance(instance, object())) return;
    engine::Log::info("Settings Awake.");
    SetURL();
    Init();
    Load();
}

void Settings::languageChanged() {
    if (instance.get() == &object()) SetURL();
}

void Settings::SetURL() {
    homeURL = homeURL_en;
    pcURL = pcURL_en;
    appsURL = appsURL_en;
    if (engine::Engine::current().platform().isJapanese()) {
        homeURL = homeURL_ja;
        pcURL = pcURL_ja;
        appsURL = appsURL_ja;
    }
}

void Settings::InitSub(const std::string& key, int32_t v) { data.add(key, v); }

// Numbers the keys from 0 to l - 1: InitSub("isvScrew", 1, 4) adds isvScrew0 to isvScrew3, each
// with value 1.
void Settings::InitSub(const std::string& key, int32_t v, int32_t l) {
    for (int32_t i = 0; i < l; ++i) data.add(key + std::to_string(i), v);
}

void Settings::Init() {
    // InitSub adds keys with add, which throws on a key already held. Starting from an empty map
    // lets Init run again, as Delete does, and a key listed twice below would throw.
    data = FlagMap();
    InitSub("isvMirror", 1);
    InitSub("issMirror", 0);
    InitSub("isvHeart", 1);
    InitSub("issHeart", 0);
    InitSub("isvScrewDriver", 1);
    InitSub("issScrewDriver", 0);
    InitSub("isvHammer", 1);
    InitSub("issHammer1", 0);
    InitSub("issHammer2", 0);
    InitSub("isvOpera", 1);
    InitSub("issOpera", 0);
    InitSub("issAirMail", 0);
    InitSub("isvMemo", 1);
    InitSub("isvKeyHacchi", 1);
    InitSub("Hacchi_isUnlocked", 0);
    InitSub("isvKeyD1", 1);
    InitSub("KeyD1_isUnlocked", 0);
    InitSub("isvKeyD2", 1);
    InitSub("KeyD2_isUnlocked", 0);
    InitSub("isvKeyD3", 1);
    InitSub("KeyD3_isUnlocked", 0);
    InitSub("isvKeyDiary", 1);
    InitSub("KeyDiary_isUnlocked", 0);
    InitSub("isvKeyDoor", 1);
    InitSub("KeyDoor_isUnlocked", 0);
    InitSub("isvScrew", 1, 4);
    InitSub("Screw_isAllDetached", 0);
    InitSub("Clock_isCleared", 0);
    InitSub("Diary_Num", 0, 4);
    InitSub("Diary_isCleared", 0);
    InitSub("Drawer1_Num", 0, 7);
    InitSub("Drawer1_isCleared", 0);
    InitSub("Drawer2_Num", 0, 4);
    InitSub("Drawer2_isCleared", 0);
    InitSub("Drawer3_Num", 0, 6);
    InitSub("Drawer3_isCleared", 0);
    InitSub("Board_Num", 0, 3);
    InitSub("Board_isCleared", 0);
    InitSub("Toolbox_Num", 0, 9);
    InitSub("Toolbox_isCleared", 0);
    InitSub("KeyDoor_Num", 0, 5);
    InitSub("KeyDoor_isCleared", 0);
    InitSub("Darts_Num", 0, 4);
    InitSub("Darts_isCleared", 0);
    InitSub("Egg_Num", 0, 4);
    InitSub("Egg_isCleared", 0);
    InitSub("Hacchi_Num", 0, 5);
    InitSub("Hacchi_isCleared", 0);
    data_Default = &data;
}

std::vector<std::string> Settings::GetKeys() { return data.keys(); }

bool Settings::isFlagKey(const std::string& k) {
    if (k == "isSaved" || k == "isCleared" || k == "bombNum" || k == kBombCleared) return false;
    static const std::string watched = "_isWatched";
    // The size test comes first because the subtraction would wrap around for a key shorter than
    // the ten characters of the ending.
    return !(k.size() >= watched.size() && k.compare(k.size() - watched.size(), watched.size(), watched) == 0);
}

void Settings::Load() {
    engine::Log::info("Settings Load.");
    isSaved = GetBool("isSaved", false);
    isCleared = GetBool("isCleared", false);
    bombNum = store().getInt("bombNum", 0);
    // The fallback is read from the same map before restore writes the key, so after Init a key
    // missing from the store keeps its default. peek and restore keep this copying from the
    // watcher.
    for (const std::string& key : GetKeys()) data.restore(key, store().getInt(key, data_Default->peek(key)));
    // Flags that play added outside the defaults come back too: without
    // them a restart would forget progress such as the opened safe hole.
    for (auto& [key, value] : store().intEntries())
        if (isFlagKey(key) && !data.contains(key)) data.restore(key, value);
    // Init does not list this key, and reading an absent key throws, so it is put in here and
    // starts each load at 0.
    data.restore(kBombCleared, 0);
}

void Settings::Save() {
    engine::Log::info("Settings Save.");
    engine::Store::Batch commit(store());  // one atomic, durable commit
    isSaved = true;
    store().setInt("isSaved", 1);
    store().setInt("isCleared", ToInt(isCleared));
    store().setInt("bombNum", bombNum);
    for (const std::string& key : GetKeys())
        if (key != kBombCleared) store().setInt(key, data.peek(key));
    // The batch lasts until the function returns, so the items belong to the same commit as the
    // flags.
    ItemManager::SaveData();
}

void Settings::Delete() {
    engine::Log::info("Settings Del.");
    bool keepCleared = isCleared;
    {
        engine::Store::Batch commit(store());
        store().eraseAll();
        Init();
        // eraseAll removed this value as well; writing it back in the same batch lets a finished
        // game stay marked as finished when progress is deleted.
        store().setInt("isCleared", ToInt(keepCleared));
    }
    data.restore(kBombCleared, 0);
}

bool Settings::GetBool(const std::string& nm, bool defaultValue) {
    // Just 1 counts as true; a stored 2 would read as false.
    return store().getInt(nm, ToInt(defaultValue)) == 1;
}

void Settings::SetBool(const std::string& nm, bool v) { store().setInt(nm, ToInt(v)); }

}  // namespace hk
