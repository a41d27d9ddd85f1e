// hollowkey-server: the clear-number service. See --help, and the README's
// deployment section.

#include <iostream>
#include <memory>

#include "server/AccessLog.h"
#include "server/ClearCounter.h"
#include "server/ClearNumberService.h"
#include "server/CommandLine.h"
#include "server/CounterStore.h"
#include "server/SignalWatcher.h"

namespace {

// Puts the separator before every item but the first: "a, b"; no items give an empty text.
std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (auto& s : items) out += (out.empty() ? "" : ", ") + s;
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    hks::SignalWatcher signals;  // before any thread

    hks::CommandLine cli;
    std::string error;
    if (!cli.parse({argv + 1, argv + argc}, error)) {
        std::cerr << "hollowkey-server: " << error << "\n";
        return 2;
    }
    if (cli.help) {
        std::cout << hks::CommandLine::usage();
        return 0;
    }
    if (cli.version) {
        std::cout << "hollowkey-server " << HKS_VERSION << "\n";
        return 0;
    }
    const hks::ServiceConfig& config = cli.config;
    const std::string db = config.database();

    std::unique_ptr<hks::AccessLog> log;
    std::unique_ptr<hks::CounterStore> store;
    try {
        // With "off" the pointer stays null, so each later use of the log has to test it.
        if (config.accessLog != "off") log = std::make_unique<hks::AccessLog>(config.accessLog);
        store = hks::CounterStore::open(db);
        // Must come before requests are served: the SQLite store's add() only updates existing
        // rows, so an app without one would get no count. Counts already stored are kept.
        store->addApps(config.apps);
    } catch (const std::exception& e) {
        std::cerr << "hollowkey-server: " << e.what() << "\n";
        return 1;
    }

    // The service is given the counter and a bare pointer to the log, so both are declared before
    // it and destroyed after it.
    hks::ClearCounter counter(std::move(store));
    hks::ClearNumberService service(config, counter, log.get());
    std::string why;
    int port = service.bind(why);
    if (port < 0) {
        std::cerr << "hollowkey-server: cannot listen on " << config.host << ":" << config.port << ": " << why << "\n";
        return 1;
    }
    // Started only once the port is bound, so stop() has a listening service to act on. A SIGTERM
    // that arrived during startup has been pending since `signals` was built, and is taken now.
    signals.watch([&] { service.stop(); }, [&] {
        if (log) log->reopen();
    });
    std::cerr << "hollowkey-server " << HKS_VERSION << ": listening on " << config.host << ":" << port
              << ", counting " << joined(config.apps) << " in " << hks::describeDatabase(db) << std::endl;
    service.run();
    // Every clear still queued is committed before the store closes.
    counter.close();
    // Comes after the counter has closed, so lines logged up to then are included.
    if (log) log->flush();
    std::cerr << "hollowkey-server: stopped" << std::endl;
    return 0;
}
