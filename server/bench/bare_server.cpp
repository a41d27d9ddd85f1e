// The benchmark's baseline: the same HTTP server as hollowkey-server's, with
// the same workers, backlog, time-outs and keep-alive, answering POST
// /getclearno.php with "0" and doing nothing else.
//
//   hks_bare_server PORT-FILE     listens on a free loopback port, writes it to PORT-FILE

#include <fstream>
#include <iostream>

#include "server/HttpServer.h"
#include "server/SignalWatcher.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: hks_bare_server PORT-FILE\n";
        return 2;
    }
    hks::SignalWatcher signals;  // before any thread
    hks::ServiceConfig config;
    config.port = 0;
    hks::HttpServer http(config);
    http.Post("/getclearno.php", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("0", "text/plain; charset=utf-8");
    });
    int port = http.bindConfigured();
    if (port < 0) return 1;
    std::ofstream(argv[1]) << port << "\n";
    signals.watch([&] { http.stopListening(); }, [] {});
    return http.listen_after_bind() ? 0 : 1;
}
