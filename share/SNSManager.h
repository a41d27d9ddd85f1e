#pragma once
// The share sheet of the title and ending screens, on the object named
// "SNSManager": it composes the introduction or the escape announcement in
// the device language and shares it with a link to the maker's home page.

#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace engine {
template <class T>
class ClassInfo;
}

namespace hk {

class SNSManager : public engine::Component {
public:
    // The plain fields hold the chosen language's values (Init).
    std::string appName, appName_ja, appName_en;
    std::string appURL, appURL_ja, appURL_en;
    std::string twitterUser, twitterUser_ja, twitterUser_en;
    std::string hashTag, hashTag_ja, hashTag_en;

    SNSManager();
    static void describe(engine::ClassInfo<SNSManager>& c);
    void created() override { Init(); }
    // The texts follow a switch of the language while playing.
    void languageChanged() override { Init(); }

    void Init();
    void OnIntroduceClick();
    void OnShareClick(int32_t no);
    void OnShareClick(int32_t mode, int32_t no);
    void Share(const std::string& text, const std::string& url);
    std::string GetIntroduceString();
    std::string GetResultString(int32_t no);
    std::string GetNoString(int32_t no);

    // What both share components have in common: the value for the device
    // language (English for every language but Japanese), and the number
    // phrase of a clear number (empty for -1, none received).
    static const std::string& ForLanguage(const std::string& ja, const std::string& en);
    static std::string NoString(int32_t no);
};

}  // namespace hk
