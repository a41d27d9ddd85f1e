#include "share/SNSManager.h"

#include "engine/Describe.h"
#include "engine/Engine.h"

namespace hk {

namespace {
bool japanese() { return engine::Engine::current().platform().isJapanese(); }
}  // namespace

SNSManager::SNSManager() {
    appName_ja = "脱出ゲーム HOLLOWKEY4";
    appName_en = "Room Escape HOLLOWKEY4";
    // The maker's home pages are the deployment's.
    auto& cfg = engine::Engine::current().config();
    appURL_ja = cfg.text("share.link_ja", cfg.text("links.home_ja"));
    appURL_en = cfg.text("share.link_en", cfg.text("links.home_en"));
    twitterUser_ja = twitterUser_en = "@quietmoth";
    hashTag_ja = hashTag_en = "#HOLLOWKEY";
}

void SNSManager::describe(engine::ClassInfo<SNSManager>& c) {
    c.field("appName_ja", &SNSManager::appName_ja);
    c.field("appName_en", &SNSManager::appName_en);
    c.field("appURL_ja", &SNSManager::appURL_ja);
    c.field("appURL_en", &SNSManager::appURL_en);
    c.field("twitterUser_ja", &SNSManager::twitterUser_ja);
    c.field("twitterUser_en", &SNSManager::twitterUser_en);
    c.field("hashTag_ja", &SNSManager::hashTag_ja);
    c.field("hashTag_en", &SNSManager::hashTag_en);
    c.operation("OnIntroduceClick", &SNSManager::OnIntroduceClick);
    c.operation("OnShareClick", static_cast<void (SNSManager::*)(int32_t)>(&SNSManager::OnShareClick));
}
HK_COMPONENT(SNSManager);

const std::string& SNSManager::ForLanguage(const std::string& ja, const std::string& en) {
    return japanese() ? ja : en;
}

std::string SNSManager::NoString(int32_t no) {
    if (no == -1) return "";
    if (japanese()) return std::to_string(no) + "番目に";
    return " No." + std::to_string(no);
}

void SNSManager::Init() {
    appName = ForLanguage(appName_ja, appName_en);
    appURL = ForLanguage(appURL_ja, appURL_en);
    twitterUser = ForLanguage(twitterUser_ja, twitterUser_en);
    hashTag = ForLanguage(hashTag_ja, hashTag_en);
}

void SNSManager::OnIntroduceClick() { OnShareClick(0, 0); }

void SNSManager::OnShareClick(int32_t no) { OnShareClick(1, no); }

void SNSManager::OnShareClick(int32_t mode, int32_t no) {
    std::string text = mode == 0 ? GetIntroduceString() : GetResultString(no);
    Share(text, appURL);
}

void SNSManager::Share(const std::string& text, const std::string& url) { engine().platform().share(text, url); }

std::string SNSManager::GetIntroduceString() {
    if (japanese()) return "アプリ【" + appName + "】で遊びませんか？ " + hashTag + " " + twitterUser + " ";
    return " APP [" + appName_en + "]  Enjoy play together!! " + hashTag + " " + twitterUser + " ";
}

std::string SNSManager::GetResultString(int32_t no) {
    // The space before 謎 is U+3000, the ideographic space.
    if (japanese())
        return "アプリ【" + appName + "】\u3000謎の部屋から" + GetNoString(no) + "無事脱出しました！ " + hashTag + " " +
               twitterUser + " ";
    return " APP [" + appName_en + "]  I escaped from the locked room." + GetNoString(no) + " " + hashTag + " " +
           twitterUser + " ";
}

std::string SNSManager::GetNoString(int32_t no) { return NoString(no); }

}  // namespace hk
