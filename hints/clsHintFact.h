#pragma once
// One fact a hint's pages state about the room, as room-maker data beside
// the pages: the flag that must hold a value while the page is true ("the
// emblem lacks its pieces": each piece's flag at 0). The game never reads
// it; the room checker checks it in every state where its hint is chosen.

#include <cstdint>
#include <string>

#include "engine/Describe.h"

namespace hk {

struct clsHintFact {
    static constexpr const char* kRecordName = "clsHintFact";
    int32_t page = 0;  // the page that states it, from 1
    std::string says;  // what the page states, in the room maker's words
    std::string key;
    int32_t v = 0;
    std::string where;  // the entry's file and line, for problems

    static void describe(engine::RecordInfo<clsHintFact>& r) {
        r.field("page", &clsHintFact::page);
        r.field("says", &clsHintFact::says);
        r.field("key", &clsHintFact::key);
        r.field("v", &clsHintFact::v);
    }
};

}  // namespace hk

// Read as any record, keeping where the entry stands in its file.
template <>
struct engine::Codec<hk::clsHintFact> {
    static void read(const Data& d, hk::clsHintFact& out, ReadContext& ctx) {
        const auto& info = recordInfo<hk::clsHintFact>(hk::clsHintFact::kRecordName);
        readFields(info.fields, info.name, &out, d, ctx);
        out.where = d.where();
    }
};
