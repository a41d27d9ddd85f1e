// HOLLOWKEY: starts the game in its window, or headless for play scripts.

#include <iostream>

#include "app/GameSetup.h"
#include "app/HeadlessHost.h"
#include "app/Options.h"
#include "app/PlayScript.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = hk::parseOptions(args, error);
    if (!options) {
        std::cerr << "hollowkey: " << error << "\n";
        return 2;
    }
    if (options->help) {
        std::cout << hk::usageText();
        return 0;
    }
    if (options->version) {
        std::cout << "hollowkey " << HK_VERSION << "\n";
        return 0;
    }
    std::optional<hk::PlayScript> script;
    if (!options->script.empty()) {
        script = hk::PlayScript::load(options->script, error);
        if (!script) {
            std::cerr << "hollowkey: " << error << "\n";
            return 2;
        }
    }
    // A script that begins in a scene starts (and restarts) there.
    if (script && !options->sceneGiven && !script->lines().empty() && script->lines()[0].command == "scene")
        options->scene = script->lines()[0].words[0];
    auto paths = hk::resolvePaths(*options);
    auto engine = hk::makeEngine(*options, paths, nullptr);
    hk::HeadlessHost host(*engine, options->scene);
    if (!host.start()) return 1;
    if (script) {
        int failures = script->run(host, std::cerr);
        if (failures) std::cerr << "hollowkey: " << failures << " expectation(s) failed\n";
        return failures ? 1 : 0;
    }
    // Without a script, play on headless until the game quits.
    while (!engine->platform().quitRequested) engine->frame();
    return 0;
}
