/*
 * Turns a store commit into JSON text for the page, and turns the page's JSON of kept rows back
 * into store writes. Both directions deal in two kinds of value, 32-bit integers and texts.
 */
#include "web/SaveRecords.h"

#include <cstdint>
#include <nlohmann/json.hpp>

namespace hk::web {

namespace {
// Unsigned values are compared first, as uint64_t: 18446744073709551615 read as int64_t would
// become -1 and seem to fit. So 2147483647 passes and 2147483648 does not; a fraction, even 3.0,
// fails both tests.
bool fitsInt32(const nlohmann::json& v) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t(INT32_MAX);
    return v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
}
}  // namespace

std::string SaveRecords::encode(const engine::Store::Commit& commit) {
    nlohmann::json values = nlohmann::json::object();
    for (auto& [key, value] : commit.values) {
        if (auto* i = std::get_if<int32_t>(&value))
            values[key] = *i;
        else
            values[key] = std::get<std::string>(value);
    }
    nlohmann::json out = {{"erase", commit.erased}, {"values", std::move(values)}};
    // The default error handler would throw on bytes that are not UTF-8.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool SaveRecords::restore(const std::string& json, engine::Store& store, int& skipped, std::string& error) {
    skipped = 0;
    // With exceptions off, bad JSON comes back as a discarded value, tested below before the batch
    // opens.
    nlohmann::json rows = nlohmann::json::parse(json, nullptr, false);
    if (rows.is_discarded() || !rows.is_object()) {
        error = rows.is_discarded() ? "not JSON" : "not an object of keys";
        return false;
    }
    engine::Store::Batch batch(store);
    for (auto& [key, value] : rows.items()) {
        if (value.is_string()) {
            store.setText(key, value.get_ref<const std::string&>());
        } else if (fitsInt32(value)) {
            store.setInt(key, int32_t(value.get<int64_t>()));
        } else {
            ++skipped;
        }
    }
    return true;
}

}  // namespace hk::web
