// Measures a whole save of the flag map through the real store file, one
// save per repetition so that the median and the 99th percentile are those
// of single saves; beside it the raw SQLite baselines on the same disk.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "state/Settings.h"

namespace {

std::filesystem::path benchDir() {
    auto dir = std::filesystem::temp_directory_path() / ("hk-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

double percentile(const std::vector<double>& v, double p) {
    std::vector<double> s = v;
    std::sort(s.begin(), s.end());
    return s[std::min(s.size() - 1, size_t(p * (s.size() - 1) + 0.5))];
}

constexpr int kRepetitions = 400;

void withStatistics(benchmark::internal::Benchmark* b) {
    b->Iterations(1)->Repetitions(kRepetitions)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
    b->ComputeStatistics("p99", [](const std::vector<double>& v) { return percentile(v, 0.99); });
    b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

// The game's save: every flag, the top-level values and the inventory, as
// one durable commit. One flag changes before each save, as in play.
void BM_SettingsSave(benchmark::State& state) {
    engine::Log::setStderr(false);
    static auto dir = benchDir();
    static std::unique_ptr<engine::Engine> e;
    if (!e) {
        engine::EngineOptions o;
        o.storeFile = dir / "save.db";
        e = std::make_unique<engine::Engine>(std::move(o));
        e->loadSceneText("objects: [{name: Settings, components: {Settings: {}}}]", "bench");
        e->frame();
    }
    static int flip = 0;
    for (auto _ : state) {
        hk::Settings::data.set("isvHeart", ++flip & 1);
        hk::Settings::Save();
    }
    state.counters["keys"] = double(hk::Settings::data.size());
}
BENCHMARK(BM_SettingsSave)->Apply(withStatistics);

// Raw SQLite: the same number of integer keys in one transaction, or one
// commit per key, with synchronous=FULL and the given journal mode.
struct Raw {
    sqlite3* db = nullptr;
    sqlite3_stmt* put = nullptr;
    Raw(const std::filesystem::path& file, const char* journal) {
        std::filesystem::remove(file);
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, (std::string("PRAGMA journal_mode=") + journal).c_str(), nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "CREATE TABLE kv (key TEXT PRIMARY KEY, value)", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv VALUES (?, ?)", -1, &put, nullptr);
    }
    ~Raw() {
        sqlite3_finalize(put);
        sqlite3_close(db);
    }
    void write(int i, int v) {
        std::string key = "flag" + std::to_string(i);
        sqlite3_bind_text(put, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(put, 2, v);
        sqlite3_step(put);
        sqlite3_reset(put);
    }
};

constexpr int kKeys = 100;

void rawTransaction(benchmark::State& state, const char* journal) {
    static int round = 0;
    Raw raw(benchDir() / (std::string("raw-") + journal + ".db"), journal);
    for (auto _ : state) {
        ++round;
        sqlite3_exec(raw.db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < kKeys; ++i) raw.write(i, round);
        sqlite3_exec(raw.db, "COMMIT", nullptr, nullptr, nullptr);
    }
}
void BM_RawOneTransaction_Delete(benchmark::State& s) { rawTransaction(s, "DELETE"); }
void BM_RawOneTransaction_Wal(benchmark::State& s) { rawTransaction(s, "WAL"); }
BENCHMARK(BM_RawOneTransaction_Delete)->Apply(withStatistics);
BENCHMARK(BM_RawOneTransaction_Wal)->Apply(withStatistics);

void BM_RawCommitPerKey_Delete(benchmark::State& state) {
    static int round = 0;
    Raw raw(benchDir() / "raw-per-key.db", "DELETE");
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < kKeys; ++i) raw.write(i, round);
    }
}
BENCHMARK(BM_RawCommitPerKey_Delete)->Iterations(1)->Repetitions(10)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(benchDir());
    return 0;
}
