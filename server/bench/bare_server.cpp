// The benchmark's baseline: the service's own HTTP layer, with the same
// settings, answering POST /getclearno.php with "0" and
// doing nothing else.
//
//   hks_bare_server PORT-FILE [OPTIONS]   listens on a free loopback port, writes it to
//                                         PORT-FILE; OPTIONS are hollowkey-server's

#include <fstream>
#include <iostream>

#include "server/CommandLine.h"
#include "server/HttpServer.h"
#include "server/SignalWatcher.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: hks_bare_server PORT-FILE [OPTIONS]\n";
        return 2;
    }
    namespace http = boost::beast::http;
    hks::SignalWatcher signals;  // before any thread
    hks::CommandLine cli;
    std::string error;
    if (!cli.parse({argv + 2, argv + argc}, error)) {
        std::cerr << "hks_bare_server: " << error << "\n";
        return 2;
    }
    hks::ServiceConfig& config = cli.config;
    config.port = 0;
    hks::HttpServer server(
        config,
        [](const hks::HttpRequest&, const boost::asio::ip::address&, hks::HttpServer::Reply reply) {
            hks::HttpResponse res;
            res.result(200);
            res.set(http::field::content_type, "text/plain; charset=utf-8");
            res.body() = "0";
            reply(std::move(res));
        },
        [](int status, const std::string& why, const hks::HttpRequest*, const boost::asio::ip::address&) {
            hks::HttpResponse res;
            res.result(status);
            res.body() = why + "\n";
            return res;
        });
    int port = server.bind(error);
    if (port < 0) {
        std::cerr << "hks_bare_server: " << error << "\n";
        return 1;
    }
    std::ofstream(argv[1]) << port << "\n";
    signals.watch([&] { server.stop(); }, [] {});
    server.run();
    return 0;
}
