#pragma once
// Per-network share links (Twitter, Facebook, LINE) opened in the browser.
// One instance is kept across scenes; its texts are process-wide. Nothing
// in the screens calls it yet: their per-network buttons only click.

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Object;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class SNSManager_ : public engine::Component {
public:
    static std::string appName, appName_ja, appName_en;
    static std::string appURL, appURL_ja, appURL_en;
    static std::string twitterUser, twitterUser_ja, twitterUser_en;
    static std::string hashTag, hashTag_ja, hashTag_en;
    static engine::Ref<engine::Object> instance;

    static void describe(engine::ClassInfo<SNSManager_>& c);
    static void resetStatics();
    void created() override;
    // The texts follow a switch of the language while playing.
    void languageChanged() override;

    static void Init();
    static void CallTwitterTitle();
    static void CallFacebookTitle();
    static void CallLineTitle();
    static void CallTwitter(int32_t no);
    static void CallFacebook(int32_t no);
    static void CallLine(int32_t no);
    static void CallTwitterSub(const std::string& str);
    static void CallFacebookSub(const std::string& str);
    static void CallLineSub(const std::string& str);
    static std::string GetIntroduceString();
    static std::string GetResultString(int32_t no);
    static std::string GetNoString(int32_t no);
    static std::string GetLinkURL();

    // The escaping of share texts in links, on their UTF-8 bytes.
    static std::string EscapeURL(const std::string& s);
};

}  // namespace hk
