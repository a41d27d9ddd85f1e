#include "share/SNSManager_.h"

#include <cstring>

#include "engine/Describe.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "share/SNSManager.h"

namespace hk {

namespace {

constexpr const char* kAppNameJa = "脱出ゲーム HOLLOWKEY3";
constexpr const char* kAppNameEn = "Room Escape HOLLOWKEY3";
constexpr const char* kTwitterUser = "quietmoth";
constexpr const char* kHashTag = "#HOLLOWKEY";

engine::Engine& eng() { return engine::Engine::current(); }
bool japanese() { return eng().platform().isJapanese(); }

// The network's site, from the configuration; the links are plain HTTP.
std::string site(const char* key) { return "http://" + eng().config().text(key); }

}  // namespace

std::string SNSManager_::appName, SNSManager_::appName_ja = kAppNameJa, SNSManager_::appName_en = kAppNameEn;
std::string SNSManager_::appURL, SNSManager_::appURL_ja, SNSManager_::appURL_en;
std::string SNSManager_::twitterUser, SNSManager_::twitterUser_ja = kTwitterUser, SNSManager_::twitterUser_en = kTwitterUser;
std::string SNSManager_::hashTag, SNSManager_::hashTag_ja = kHashTag, SNSManager_::hashTag_en = kHashTag;
engine::Ref<engine::Object> SNSManager_::instance;

void SNSManager_::describe(engine::ClassInfo<SNSManager_>& c) { c.resetsStatics(&SNSManager_::resetStatics); }
HK_COMPONENT(SNSManager_);

void SNSManager_::resetStatics() {
    instance.reset();
    appName_ja = kAppNameJa;
    appName_en = kAppNameEn;
    appURL_ja.clear();
    appURL_en.clear();
    twitterUser_ja = twitterUser_en = kTwitterUser;
    hashTag_ja = hashTag_en = kHashTag;
    appName.clear();
    appURL.clear();
    twitterUser.clear();
    hashTag.clear();
}

void SNSManager_::created() {
    if (!object().scene().keepFirstInstance(instance, object())) return;
    auto& cfg = engine().config();
    appURL_ja = cfg.text("share.link_ja", cfg.text("links.home_ja"));
    appURL_en = cfg.text("share.link_en", cfg.text("links.home_en"));
    Init();
}

void SNSManager_::languageChanged() {
    if (instance.get() == &object()) Init();
}

void SNSManager_::Init() {
    appName = SNSManager::ForLanguage(appName_ja, appName_en);
    appURL = SNSManager::ForLanguage(appURL_ja, appURL_en);
    twitterUser = SNSManager::ForLanguage(twitterUser_ja, twitterUser_en);
    hashTag = SNSManager::ForLanguage(hashTag_ja, hashTag_en);
}

void SNSManager_::CallTwitterTitle() { CallTwitterSub(GetIntroduceString()); }
void SNSManager_::CallFacebookTitle() { CallFacebookSub(GetIntroduceString()); }
void SNSManager_::CallLineTitle() { CallLineSub(GetIntroduceString()); }
void SNSManager_::CallTwitter(int32_t no) { CallTwitterSub(GetResultString(no)); }
void SNSManager_::CallFacebook(int32_t no) { CallFacebookSub(GetResultString(no)); }
void SNSManager_::CallLine(int32_t no) { CallLineSub(GetResultString(no)); }

void SNSManager_::CallTwitterSub(const std::string& str) {
    eng().platform().openURL(site("share.twitter_host") + "/intent/tweet" + "?text=" + str + "&url=" + GetLinkURL() +
                             "&via=" + twitterUser);
}

// Facebook takes the link only; the text is not sent.
void SNSManager_::CallFacebookSub(const std::string&) {
    eng().platform().openURL(site("share.facebook_host") + "/sharer/sharer.php" + "?u=" + GetLinkURL());
}

void SNSManager_::CallLineSub(const std::string& str) {
    eng().platform().openURL(site("share.line_host") + "/R/msg/text/" + "?" + str + "%20" + GetLinkURL());
}

std::string SNSManager_::GetIntroduceString() {
    if (japanese()) return EscapeURL("アプリ【" + appName + "】" + "で遊びませんか？" + " " + hashTag);
    return EscapeURL(" APP [" + appName_en + "] " + " Enjoy play together!!" + " " + hashTag);
}

std::string SNSManager_::GetResultString(int32_t no) {
    // The space before 謎 is U+3000, the ideographic space.
    if (japanese())
        return EscapeURL("アプリ【" + appName + "】" + "\u3000謎の部屋から" + GetNoString(no) + "無事脱出しました！" + " " +
                         hashTag);
    return EscapeURL(" APP [" + appName_en + "] " + " I escaped from the locked room." + GetNoString(no) + " " + hashTag);
}

std::string SNSManager_::GetNoString(int32_t no) { return SNSManager::NoString(no); }

std::string SNSManager_::GetLinkURL() { return EscapeURL(appURL); }

std::string SNSManager_::EscapeURL(const std::string& s) {
    static const char* hex = "0123456789abcdef";
    static const char* reserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    std::string out;
    for (unsigned char c : s) {
        if (c == ' ') {
            out += '+';
        } else if (c < 32 || c > 126 || std::strchr(reserved, c)) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += char(c);
        }
    }
    return out;
}

}  // namespace hk
