// hollowkey-check: the room checker as a program of its own. `hollowkey
// --check-room` runs it with its own command line (the same option table);
// it is a separate program because it forks the game process thousands of
// times, and a process without the window's libraries forks and ends in a
// fraction of the time.

#include <fstream>
#include <iostream>
#include <malloc.h>

#include "app/GameSetup.h"
#include "app/Options.h"
#include "checker/CheckReport.h"
#include "checker/RoomChecker.h"
#include "engine/Log.h"

int main(int argc, char** argv) {
    // Large blocks from the heap rather than mappings of their own: fewer
    // mappings make every fork cheaper.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto o = hk::parseOptions(args, error);
    if (!o) {
        std::cerr << "hollowkey-check: " << error << "\n";
        return 2;
    }
    if (o->help) {
        std::cout << "Usage: hollowkey-check --check-room [options] (hollowkey --help tells the keys)\n"
                  << hk::optionsText();
        return 0;
    }
    // The game runs in processes of the check's own, over stores in memory:
    // the player's saves are never touched.
    engine::Log::setStderr(false);
    auto found = hk::resolvePaths(*o, hk::executableDir(argv[0]), error);
    if (!found) {
        std::cerr << "hollowkey-check: " << error << "\n";
        return 1;
    }
    hk::GamePaths paths = *found;
    paths.store.clear();
    engine::Config config = hk::loadConfig(paths);
    // No ad loads (as --ads fail): ads are no part of the room, their
    // overlays would only cover it, and nothing checks the network.
    o->ads = "fail";
    hk::check::CheckOptions c;
    c.room = o->sceneGiven ? o->scene : "main";
    c.jobs = o->jobs;
    c.makeEngine = [&o, &paths, &config] { return hk::makeEngine(*o, paths, config, nullptr); };
    c.progress = [](const std::string& line) { std::cerr << "room check: " << line << "\n"; };
    hk::check::CheckResult r = hk::check::RoomChecker(c).run();
    hk::check::CheckReport::text(r, std::cout);
    if (!o->checkReport.empty()) {
        std::ofstream json(o->checkReport);
        hk::check::CheckReport::json(r, json);
        if (!json) {
            std::cerr << "hollowkey-check: cannot write the report " << o->checkReport.string() << "\n";
            return 2;
        }
    }
    return r.passed() ? 0 : 1;
}
