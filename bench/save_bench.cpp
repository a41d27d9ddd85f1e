// The save store's costs, in the store's real folder (the disk the player's
// saves go to, not a temporary file system):
//
// - Save: the room's whole save (Settings.Save(): every flag, the top-level
//   values and "Items", the keys the room scene saves) against the same keys
//   written by hand in one raw SQLite transaction, in the same table shape,
//   over existing rows, WAL and synchronous=FULL, one value changed a round
//   as in play. Rounds interleave the two (and a raw transaction with the
//   rollback journal), so that the disk's moods fall on all alike; the
//   counters give the medians, 99th percentiles and the ratio of medians.
// - RawCommitPerKey: the same keys, one commit each (what a save key by key costs).
// - StoreOpen: opening the full store as the game does, reading every value
//   after a full integrity check, against the integrity check alone.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <variant>
#include <vector>

#include "app/GameSetup.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "state/Settings.h"

namespace {

using Clock = std::chrono::steady_clock;

std::filesystem::path benchDir() {
    static auto dir = engine::defaultDataDir() / ("bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// The room scene, started as the game starts it, over a store of its own:
// after its first frame the flag map holds every key the room saves.
engine::Engine& room() {
    static std::unique_ptr<engine::Engine> e;
    if (!e) {
        engine::Log::setStderr(false);
        engine::EngineOptions o;
        o.assets = std::filesystem::path(HK_SOURCE_DIR) / "assets";
        o.storeFile = benchDir() / "save.db";
        e = std::make_unique<engine::Engine>(std::move(o));
        hk::startScene(*e, "main");
        e->frame();
        hk::Settings::Save();
    }
    return *e;
}

// The keys and values a save of the room writes, as the store holds them.
struct Row {
    std::string key;
    std::variant<int32_t, std::string> value;
};
std::vector<Row> savedRows(engine::Engine& e) {
    std::vector<Row> rows;
    for (auto& [k, v] : e.store().intEntries()) rows.push_back({k, v});
    rows.push_back({"Items", e.store().getText("Items")});
    return rows;
}

// Raw SQLite in the store's own table shape and statement.
struct Raw {
    sqlite3* db = nullptr;
    sqlite3_stmt* put = nullptr;
    Raw(const std::filesystem::path& file, const char* journal, const std::vector<Row>& rows) {
        std::filesystem::remove(file);
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, (std::string("PRAGMA journal_mode=") + journal).c_str(), nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID", nullptr,
                     nullptr, nullptr);
        sqlite3_prepare_v2(db,
                           "INSERT INTO kv(key, value) VALUES(?, ?) ON CONFLICT(key) DO UPDATE SET "
                           "value = excluded.value WHERE value IS NOT excluded.value",
                           -1, &put, nullptr);
        save(rows);  // the rows exist before the first round
    }
    ~Raw() {
        sqlite3_finalize(put);
        sqlite3_close(db);
    }
    void write(const Row& r) {
        sqlite3_bind_text(put, 1, r.key.data(), int(r.key.size()), SQLITE_STATIC);
        if (auto* i = std::get_if<int32_t>(&r.value))
            sqlite3_bind_int(put, 2, *i);
        else
            sqlite3_bind_text(put, 2, std::get<std::string>(r.value).c_str(), -1, SQLITE_STATIC);
        sqlite3_step(put);
        sqlite3_reset(put);
    }
    void save(const std::vector<Row>& rows) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (auto& r : rows) write(r);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
};

void report(benchmark::State& state, const char* name, const std::vector<double>& times) {
    state.counters[std::string(name) + "_median_ms"] = percentile(times, 0.5);
    state.counters[std::string(name) + "_p99_ms"] = percentile(times, 0.99);
}

constexpr int kRounds = 400;

void BM_Save(benchmark::State& state) {
    engine::Engine& e = room();
    std::vector<Row> rows = savedRows(e);
    Raw wal(benchDir() / "raw-wal.db", "WAL", rows), rollback(benchDir() / "raw-rollback.db", "DELETE", rows);
    std::vector<double> game, raw, rawRollback;
    int flip = 0;
    for (auto _ : state) {
        // One flag changes, as with every save in play.
        ++flip;
        hk::Settings::data.set("isvHeart", flip & 1);
        for (auto& r : rows)
            if (r.key == "isvHeart") r.value = flip & 1;
        auto t0 = Clock::now();
        hk::Settings::Save();
        auto t1 = Clock::now();
        wal.save(rows);
        auto t2 = Clock::now();
        rollback.save(rows);
        auto t3 = Clock::now();
        game.push_back(ms(t1 - t0));
        raw.push_back(ms(t2 - t1));
        rawRollback.push_back(ms(t3 - t2));
    }
    report(state, "game", game);
    report(state, "raw", raw);
    report(state, "raw_rollback", rawRollback);
    state.counters["game_vs_raw"] = percentile(game, 0.5) / percentile(raw, 0.5);
    state.counters["keys"] = double(rows.size());
}
BENCHMARK(BM_Save)->Iterations(kRounds)->Unit(benchmark::kMillisecond);

void BM_RawCommitPerKey(benchmark::State& state) {
    std::vector<Row> rows = savedRows(room());
    Raw raw(benchDir() / "raw-per-key.db", "WAL", rows);
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (auto& r : rows) {
            if (std::holds_alternative<int32_t>(r.value)) r.value = round;
            raw.write(r);
        }
    }
    state.counters["keys"] = double(rows.size());
}
BENCHMARK(BM_RawCommitPerKey)->Iterations(5)->Unit(benchmark::kMillisecond);

// The fullest store the game writes: the room's keys, every hint's unlock
// mark and the current frame.
void BM_StoreOpen(benchmark::State& state) {
    auto file = benchDir() / "full.db";
    {
        engine::Store full(file);
        engine::Store::Batch b(full);
        for (auto& r : savedRows(room())) {
            if (auto* i = std::get_if<int32_t>(&r.value))
                full.setInt(r.key, *i);
            else
                full.setText(r.key, std::get<std::string>(r.value));
        }
        for (int i = 1; i <= 37; ++i) full.setInt("hint" + std::to_string(i) + "_isWatched", 1);
        full.setText("CurrentFrame", "Hacchi");
    }
    std::vector<double> open, check;
    size_t keys = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        {
            engine::Store s(file);
            keys = s.intEntries().size() + 2;
        }
        auto t1 = Clock::now();
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_exec(db, "PRAGMA integrity_check", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        auto t2 = Clock::now();
        open.push_back(ms(t1 - t0));
        check.push_back(ms(t2 - t1));
    }
    report(state, "open", open);
    report(state, "integrity_check", check);
    state.counters["keys"] = double(keys);
    state.counters["bytes"] = double(std::filesystem::file_size(file));
}
BENCHMARK(BM_StoreOpen)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(benchDir());
    return 0;
}
