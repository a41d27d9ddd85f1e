#pragma once
// The hint overlay of the room, on the object named "HintManager": picks the
// first catalogue row whose flag holds its value (the next open step of the
// room) and shows that hint's pages one after another. A hint stays locked
// until a rewarded video has been watched for it once; the unlock marks
// ("<id>_isWatched") live in the persistent store, outside the flag map.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "hints/clsHintData.h"

namespace engine {
class Diagnostics;
class Object;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

enum class ShowResult;

class HintManager : public engine::Component {
public:
    engine::Ref<engine::Object> pHint;         // the whole overlay; active while any part is open
    engine::Ref<engine::Object> AdMessageBox;  // the offer to unlock by video
    engine::Ref<engine::Object> NoNetwork;     // locked, and no connection
    engine::Ref<engine::Object> HintDetail;    // the page view
    engine::Ref<engine::Object> Hints;         // one child per catalogue id, pages "frame1", ...
    std::vector<clsHintData> HintDatas;
    clsHintData keyData;
    std::string strKey;
    engine::Ref<engine::Object> hint;
    int32_t frameidx = 0;
    int32_t framenum = 0;
    engine::Ref<engine::Object> taptonext;
    engine::Ref<engine::Object> taptoclose;
    engine::Ref<engine::Object> objWhiteOut;   // optional: unset counts as never active

    HintManager();
    static void describe(engine::ClassInfo<HintManager>& c);
    static void validate(HintManager& m, engine::Diagnostics& d);
    void created() override;

    void ShowHint();
    void _ShowHint();
    clsHintData GetKeyData();
    void PushYES();
    void PushNO();
    void PushClose();
    void CloseHint();
    void HideAll();
    void ShowAdMessageBox();
    void HideAdMessageBox();
    void ShowNoNetwork();
    void HideNoNetwork();
    void ShowHintDetail();
    void HideHintDetail();
    void ShowFrame();
    void ShowNextFrame();
    void ShowAd();
    void HandleShowResult(ShowResult result);

private:
    void unlock();
    void sendToAdManager(const char* operation);
    std::string placement_;  // the video placement, from the configuration
};

}  // namespace hk
