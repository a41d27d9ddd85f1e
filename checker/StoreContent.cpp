/*
 * Converts a store's values between three forms: the two lists held here, a flat run of tagged
 * bytes, and a Message. The bytes can come straight from a store or from the lists, and both go
 * through the same put, so hashes agree only while both supply the values in the same order.
 */
#include "checker/StoreContent.h"

#include <cstring>

#include "checker/Message.h"
#include "engine/Store.h"

namespace hk::check {

namespace {

// One of i and t must be set. Key "ab" with the integer 5 takes 11 bytes: the tag, four for the
// length 2, the key, and four for the value. Numbers are in the machine's own byte order.
void put(std::string& out, const std::string& key, const int32_t* i, const std::string* t) {
    uint32_t n = uint32_t(key.size());
    out += i ? 'i' : 't';
    out.append(reinterpret_cast<const char*>(&n), sizeof n).append(key);
    if (i) {
        out.append(reinterpret_cast<const char*>(i), sizeof *i);
    } else {
        n = uint32_t(t->size());
        out.append(reinterpret_cast<const char*>(&n), sizeof n).append(*t);
    }
}

// With fewer than four bytes left it gives 0 and consumes nothing.
uint32_t take(std::string_view& in) {
    uint32_t n = 0;
    if (in.size() < sizeof n) return 0;
    std::memcpy(&n, in.data(), sizeof n);
    in.remove_prefix(sizeof n);
    return n;
}

std::string takeText(std::string_view& in) {
    uint32_t n = std::min<uint32_t>(take(in), uint32_t(in.size()));
    std::string s(in.substr(0, n));
    in.remove_prefix(n);
    return s;
}

}  // namespace

StoreContent StoreContent::of(const engine::Store& store) { return {store.intEntries(), store.textEntries()}; }

std::string StoreContent::bytesOf(const engine::Store& store) {
    std::string out;
    store.forEach([&out](const std::string& k, const int32_t* i, const std::string* t) { put(out, k, i, t); });
    return out;
}

std::string StoreContent::bytes() const {
    // Both lists are in key order: merged, they are in the store's.
    std::string out;
    size_t a = 0, b = 0;
    while (a < ints.size() || b < texts.size()) {
        // Needs both lists ascending by key; for a key found in both, the text goes first.
        if (b == texts.size() || (a < ints.size() && ints[a].first < texts[b].first)) {
            put(out, ints[a].first, &ints[a].second, nullptr);
            ++a;
        } else {
            put(out, texts[b].first, nullptr, &texts[b].second);
            ++b;
        }
    }
    return out;
}

StoreContent StoreContent::fromBytes(std::string_view in) {
    StoreContent c;
    while (!in.empty()) {
        char kind = in[0];
        // Removing the tag shortens the input on every turn, so the loop ends even when the rest
        // is cut short.
        in.remove_prefix(1);
        std::string key = takeText(in);
        if (kind == 'i') c.ints.emplace_back(std::move(key), int32_t(take(in)));
        else c.texts.emplace_back(std::move(key), takeText(in));
    }
    return c;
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
        // The key is read in a statement of its own because the order in which arguments are
        // evaluated is unspecified, and the value could otherwise be read first.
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
    // The batch has to live until both loops are done for the values to go in as one commit. Keys
    // the store already holds and this content lacks are left alone.
    engine::Store::Batch batch(store);
    for (auto& [k, v] : ints) store.setInt(k, v);
    for (auto& [k, v] : texts) store.setText(k, v);
}

}  // namespace hk::check
