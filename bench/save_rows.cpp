// What each move writes to the browser's storage, at every point of a whole
// game: a play script (the walkthrough unless one is named) played headless,
// each commit of the store encoded as the web build hands it to the page
// (web/SaveRecords), and the bytes of the largest, the median and the total
// printed, with the moves that wrote most; beside them, the size of the
// store's file and journal (the desktop store's, SQLite in WAL mode), which
// a copy of the save folder at each move would write.
//   hk_save_rows [SCRIPT]   (web/measure_saves.sh runs it)

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/GameSetup.h"
#include "app/HeadlessHost.h"
#include "app/PlayScript.h"
#include "engine/Log.h"
#include "web/SaveRecords.h"

namespace {

struct Written {
    size_t bytes;
    size_t rows;
    bool erased;
    std::string scene;
    uintmax_t fileBytes;  // the store's file and journal after it
};

uintmax_t storeBytes(const std::filesystem::path& file) {
    uintmax_t total = 0;
    for (const char* suffix : {"", "-wal"}) {
        std::error_code ec;
        auto size = std::filesystem::file_size(file.string() + suffix, ec);
        if (!ec) total += size;
    }
    return total;
}

// The headless host, encoding every commit, across the script's restarts
// (each opens the store anew).
class CountingHost : public hk::ScriptHost {
public:
    CountingHost(hk::HeadlessHost& inner, std::vector<Written>& out) : inner_(inner), out_(out) { watch(); }
    engine::Engine& engine() override { return inner_.engine(); }
    hk::Controls& controls() override { return inner_.controls(); }
    void frame() override { inner_.frame(); }
    void restart() override {
        inner_.restart();
        watch();
    }
    bool screenshot(const std::filesystem::path&, std::string&) override { return true; }

private:
    void watch() {
        engine::Engine& e = engine();
        e.store().setAfterCommit([this, &e](const engine::Store::Commit& c) {
            out_.push_back({hk::web::SaveRecords::encode(c).size(), c.values.size(), c.erased, e.sceneName(),
                            storeBytes(e.store().file())});
        });
    }
    hk::HeadlessHost& inner_;
    std::vector<Written>& out_;
};

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path script = argc > 1 ? argv[1] : std::filesystem::path(HK_SOURCE_DIR) / "tests/scripts/walkthrough.play";
    auto dir = std::filesystem::temp_directory_path() / ("hk-save-rows-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The script's own options (its first line "#! ..."), over a fresh store.
    std::vector<std::string> args = {"--headless", "--store", (dir / "save.db").string()};
    std::ifstream in(script);
    std::string first;
    std::getline(in, first);
    if (first.rfind("#! ", 0) == 0) {
        std::istringstream words(first.substr(3));
        for (std::string w; words >> w;) args.push_back(w);
    }
    std::string error;
    auto options = hk::parseOptions(args, error);
    auto play = hk::PlayScript::load(script, error);
    auto paths = options ? hk::resolvePaths(*options, HK_BUILD_DIR, error) : std::nullopt;
    if (!play || !paths) {
        std::cerr << "hk_save_rows: " << error << "\n";
        return 2;
    }
    paths->userConfig = dir / "config.yaml";
    engine::Log::setStderr(false);
    auto e = hk::makeEngine(*options, *paths, hk::loadConfig(*paths), nullptr);
    bool scriptLoadsStart = !play->lines().empty() && play->lines()[0].command == "scene";
    hk::HeadlessHost host(*e, scriptLoadsStart ? play->lines()[0].words[0] : options->scene);
    std::vector<Written> written;
    CountingHost counting(host, written);
    std::ostringstream report;
    int status = host.start(!scriptLoadsStart) ? play->run(counting, report) : 1;
    std::filesystem::remove_all(dir);
    if (status != 0 || written.empty()) {
        std::cerr << "hk_save_rows: the script failed: " << report.str() << "\n";
        return 1;
    }

    std::vector<size_t> sizes;
    size_t total = 0;
    uintmax_t fileBytes = 0;
    for (auto& w : written) {
        sizes.push_back(w.bytes);
        total += w.bytes;
        fileBytes = std::max(fileBytes, w.fileBytes);
    }
    std::sort(sizes.begin(), sizes.end());
    std::cout << "commits: " << written.size() << "; bytes a commit: median " << sizes[sizes.size() / 2] << ", 99th percentile "
              << sizes[sizes.size() * 99 / 100] << ", largest " << sizes.back() << "; all together " << total << "\n";
    std::cout << "the store's file and journal after a commit, at most: " << fileBytes
              << " bytes (what copying the save folder at each move would write); largest commit / that: "
              << double(sizes.back()) / double(std::max<uintmax_t>(fileBytes, 1)) << "\n";
    std::stable_sort(written.begin(), written.end(), [](auto& a, auto& b) { return a.bytes > b.bytes; });
    for (size_t i = 0; i < std::min<size_t>(3, written.size()); ++i)
        std::cout << "  " << written[i].bytes << " bytes: " << written[i].rows << " row(s)"
                  << (written[i].erased ? " after erasing all" : "") << ", in the scene " << written[i].scene << "\n";
    return 0;
}
