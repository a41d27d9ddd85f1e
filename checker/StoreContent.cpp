#include "checker/StoreContent.h"

#include "checker/Message.h"
#include "engine/Store.h"

namespace hk::check {

StoreContent StoreContent::of(const engine::Store& store) { return {store.intEntries(), store.textEntries()}; }

RoomState::Hash StoreContent::hash() const {
    std::string all;
    for (auto& [k, v] : ints) all += k + '=' + std::to_string(v) + ';';
    all += '\n';
    for (auto& [k, v] : texts) all += k + '=' + v + ';';
    return RoomState::hashOf(all);
}

void StoreContent::write(Message& m) const {
    m.u32(uint32_t(ints.size()));
    for (auto& [k, v] : ints) m.text(k).i32(v);
    m.u32(uint32_t(texts.size()));
    for (auto& [k, v] : texts) m.text(k).text(v);
}

StoreContent StoreContent::read(Message& m) {
    StoreContent c;
    for (uint32_t i = 0, n = m.u32(); i < n; ++i) {
        std::string k = m.text();
        c.ints.emplace_back(std::move(k), m.i32());
    }
    for (uint32_t i = 0, n = m.u32(); i < n; ++i) {
        std::string k = m.text();
        c.texts.emplace_back(std::move(k), m.text());
    }
    return c;
}

void StoreContent::fill(engine::Store& store) const {
    engine::Store::Batch batch(store);
    for (auto& [k, v] : ints) store.setInt(k, v);
    for (auto& [k, v] : texts) store.setText(k, v);
}

}  // namespace hk::check
