#pragma once
// The settings object: owner of the flag map and of saved progress, and of
// the app's configuration texts. Kept for the whole process; its state is
// static so every component reaches it without a reference.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "state/FlagMap.h"

namespace engine {
class Object;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class Settings : public engine::Component {
public:
    static engine::Ref<engine::Object> instance;
    static FlagMap data;
    static FlagMap* data_Default;  // the very map `data` after every Init
    static bool isSaved;
    static bool isCleared;
    static int32_t bombNum;

    // Configuration texts; their values come from the configuration file.
    static std::string appID;
    static std::string homeURL, pcURL, appsURL;
    std::string homeURL_ja, homeURL_en, pcURL_ja, pcURL_en;
    static std::string appsURL_ja, appsURL_en;
    static std::string reviewURL, kestrelURL, twitterURL, facebookURL;

    Settings();
    static void describe(engine::ClassInfo<Settings>& c);
    static void resetStatics();

    void created() override;
    // The links follow a switch of the language while playing.
    void languageChanged() override;

    static void Init();
    static void InitSub(const std::string& key, int32_t v);
    static void InitSub(const std::string& key, int32_t v, int32_t l);
    static std::vector<std::string> GetKeys();
    static void Load();
    static void Save();
    static void Delete();
    static bool GetBool(const std::string& nm, bool defaultValue);
    static void SetBool(const std::string& nm, bool v);
    static int32_t ToInt(bool v) { return v ? 1 : 0; }
    static bool ToBoolean(int32_t v) { return v == 1; }
    void SetURL();

    // Store keys that hold flags of the map, as opposed to the top-level
    // values and the keys other owners write directly.
    static bool isFlagKey(const std::string& storeKey);
};

}  // namespace hk
