#pragma once
// The save store's rows as the page keeps them in the browser's storage,
// one record a key: each commit goes to the page as JSON text,
//   {"erase": true|false, "values": {"key": 1, "other": "text", ...}}
// and the page hands every kept row back at start as one JSON object of
// key to value. A value is an integer or a text; texts are UTF-8.

#include <string>

#include "engine/Store.h"

namespace hk::web {

class SaveRecords {
public:
    // The commit as the page takes it. Bytes that are not UTF-8 become
    // U+FFFD (the game writes none).
    static std::string encode(const engine::Store::Commit& commit);

    // Writes the rows of `json` into the store, in one commit. A value of
    // another kind (a fraction, a list, an integer past 32 bits) is left
    // out, as the store reads a value of a kind it never writes as absent;
    // `skipped` counts them. False, with the reason, when `json` is not an
    // object (nothing is written then).
    static bool restore(const std::string& json, engine::Store& store, int& skipped, std::string& error);
};

}  // namespace hk::web
