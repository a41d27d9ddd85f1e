#pragma once
// Records of by-name messages set in the scene, and how a tap relay finds
// the target of its message.

#include <string>

#include "engine/Describe.h"
#include "engine/Ref.h"

namespace hk {

struct SendMessageData {
    static constexpr const char* kRecordName = "SendMessageData";
    engine::Ref<engine::Object> obj;
    std::string func;
    std::string variable;  // empty: no argument
    static void describe(engine::RecordInfo<SendMessageData>& r) {
        r.field("obj", &SendMessageData::obj);
        r.field("func", &SendMessageData::func);
        r.field("variable", &SendMessageData::variable);
    }
};

// A message without argument, sent when an image panel is solved.
struct clsSendMessageWithClear {
    static constexpr const char* kRecordName = "clsSendMessageWithClear";
    engine::Ref<engine::Object> obj;
    std::string func;
    static void describe(engine::RecordInfo<clsSendMessageWithClear>& r) {
        r.field("obj", &clsSendMessageWithClear::obj);
        r.field("func", &clsSendMessageWithClear::func);
    }
};

enum class eTapRelayKind { ParentParent = 0, Parent = 1, Option = 2 };

}  // namespace hk

template <>
struct engine::EnumNames<hk::eTapRelayKind> {
    static constexpr std::pair<const char*, hk::eTapRelayKind> values[] = {
        {"ParentParent", hk::eTapRelayKind::ParentParent},
        {"Parent", hk::eTapRelayKind::Parent},
        {"Option", hk::eTapRelayKind::Option}};
};
