// The interface as the game and browsers meet it, against a running
// service: every field, method, path and size of the table below, each
// followed by a look at the count, so that no refused request stores
// anything; then the access log of them all.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "server/tests/ClearClient.h"
#include "server/tests/ServiceProcess.h"
#include "server/tests/TestDatabase.h"

namespace {

using hks::test::ClearClient;
using hks::test::clearForm;
using hks::test::ServiceProcess;
using hks::test::TestDatabase;

const char* kForm = "application/x-www-form-urlencoded";
const char* kApp = "cellar07";
const char* kOtherApp = "attic09";
const size_t kMaxBody = 256;

// A form of exactly `size` bytes: the fields, padded by a field that no one reads.
std::string formOfSize(int update, size_t size) {
    std::string form = clearForm(kApp, update) + "&pad=";
    return form + std::string(size - form.size(), 'x');
}

struct Row {
    const char* what;
    std::string method, path, body, contentType;
    ClearClient::Headers headers;
    int status;
    std::string reply;  // empty: not checked
    int counted;        // what it adds to kApp's count
};

TEST(Interface, EveryFieldMethodPathAndSize) {
    TestDatabase t;
    std::ofstream(t.folder() / "config.yaml") << "apps: [" << kApp << ", " << kOtherApp << "]\n"
                                             << "cors_origins: [\"https://play.example\"]\n";
    auto log = t.folder() / "access.log";
    ServiceProcess service({"--config", (t.folder() / "config.yaml").string(), "--db", t.db(), "--max-body",
                            std::to_string(kMaxBody), "--access-log", log.string()});
    const ClearClient::Headers allowed{{"Origin", "https://play.example"}};
    const ClearClient::Headers elsewhere{{"Origin", "https://elsewhere.example"}};
    const std::string clear = "/getclearno.php";

    const Row rows[] = {
        {"the current count of a fresh app", "POST", clear, clearForm(kApp, 0), kForm, {}, 200, "0", 0},
        {"a clear", "POST", clear, clearForm(kApp, 1), kForm, {}, 200, "1", 1},
        {"the next clear", "POST", clear, clearForm(kApp, 1), kForm, {}, 200, "2", 1},
        {"the count again", "POST", clear, clearForm(kApp, 0), kForm, {}, 200, "2", 0},
        {"another app counts apart", "POST", clear, clearForm(kOtherApp, 1), kForm, {}, 200, "1", 0},
        {"percent-encoded fields", "POST", clear, "app=cellar%307&process=out%5Fnum&update=%31", kForm, {}, 200, "3",
         1},
        {"fields in another order, and one more", "POST", clear, "update=1&extra=1&process=out_num&app=cellar07",
         kForm, {}, 200, "4", 1},
        {"a charset on the type", "POST", clear, clearForm(kApp, 1), "application/x-www-form-urlencoded; charset=UTF-8",
         {}, 200, "5", 1},
        {"an app not counted here", "POST", clear, clearForm("nobody01", 1), kForm, {}, 400, "", 0},
        {"an app id that is long", "POST", clear, clearForm(std::string(3000, 'a'), 1), kForm, {}, 413, "", 0},
        {"no app", "POST", clear, "process=out_num&update=1", kForm, {}, 400, "", 0},
        {"an empty app", "POST", clear, clearForm("", 1), kForm, {}, 400, "", 0},
        {"two apps", "POST", clear, "app=cellar07&app=attic09&process=out_num&update=1", kForm, {}, 400, "", 0},
        {"another process", "POST", clear, "app=cellar07&process=in_num&update=1", kForm, {}, 400, "", 0},
        {"no process", "POST", clear, "app=cellar07&update=1", kForm, {}, 400, "", 0},
        {"update 2", "POST", clear, clearForm(kApp, 2), kForm, {}, 400, "", 0},
        {"update 01", "POST", clear, "app=cellar07&process=out_num&update=01", kForm, {}, 400, "", 0},
        {"no update", "POST", clear, "app=cellar07&process=out_num", kForm, {}, 400, "", 0},
        {"broken percent-encoding", "POST", clear, "app=cellar07%&process=out_num&update=1", kForm, {}, 400, "", 0},
        {"the fields in the query, not the body", "POST", clear + "?" + clearForm(kApp, 1), "", kForm, {}, 400, "", 0},
        {"a plain text body", "POST", clear, clearForm(kApp, 1), "text/plain", {}, 415, "", 0},
        {"no content type", "POST", clear, clearForm(kApp, 1), "", {}, 415, "", 0},
        {"a body at the limit", "POST", clear, formOfSize(1, kMaxBody), kForm, {}, 200, "6", 1},
        {"a body over the limit", "POST", clear, formOfSize(1, kMaxBody + 1), kForm, {}, 413, "", 0},
        {"GET", "GET", clear, "", "", {}, 405, "", 0},
        {"HEAD", "HEAD", clear, "", "", {}, 405, "", 0},
        {"PUT", "PUT", clear, clearForm(kApp, 1), kForm, {}, 405, "", 0},
        {"DELETE", "DELETE", clear, "", "", {}, 405, "", 0},
        {"TRACE", "TRACE", clear, "", "", {}, 405, "", 0},
        {"another path", "POST", "/getclearno.php/x", clearForm(kApp, 1), kForm, {}, 404, "", 0},
        {"the root", "GET", "/", "", "", {}, 404, "", 0},
        {"a path that would break a log line", "GET", "/x%22%0A%7B%22status%22:200%7D", "", "", {}, 404, "", 0},
        {"another script", "POST", "/other.php", clearForm(kApp, 1), kForm, {}, 404, "", 0},
        {"health", "GET", "/healthz", "", "", {}, 200, "ok\n", 0},
        {"health by POST", "POST", "/healthz", clearForm(kApp, 1), kForm, {}, 405, "", 0},
        {"a clear from the web build's origin", "POST", clear, clearForm(kApp, 1), kForm, allowed, 200, "7", 1},
        {"a clear from another origin", "POST", clear, clearForm(kApp, 1), kForm, elsewhere, 403, "", 0},
        {"the web build's preflight", "OPTIONS", clear, "", "", {{"Origin", "https://play.example"},
         {"Access-Control-Request-Method", "POST"}}, 204, "", 0},
        {"another origin's preflight", "OPTIONS", clear, "", "", elsewhere, 403, "", 0},
        {"a request id from the proxy", "POST", clear, clearForm(kApp, 1), kForm, {{"X-Request-Id", "proxy-7:a"}},
         200, "8", 1},
    };

    ClearClient client(service.port());
    std::vector<std::string> ids;
    int count = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ClearClient::Headers headers;
        auto got = client.send(row.method, row.path, row.body, row.contentType, row.headers, &headers);
        ASSERT_EQ(got.status, row.status) << got.error << got.body;
        if (!row.reply.empty()) {
            EXPECT_EQ(got.body, row.reply);
        }
        count += row.counted;
        ASSERT_TRUE(headers.count("X-Request-Id"));
        ids.push_back(headers.find("X-Request-Id")->second);
        if (row.status == 405) {
            EXPECT_TRUE(headers.count("Allow"));
        }
        bool fromBrowser = row.headers.count("Origin") > 0;
        bool allowedOrigin = fromBrowser && row.headers.find("Origin")->second == "https://play.example";
        EXPECT_EQ(headers.count("Access-Control-Allow-Origin"), allowedOrigin ? 1u : 0u);
        if (allowedOrigin && row.method == "OPTIONS") {
            EXPECT_NE(headers.find("Access-Control-Allow-Methods")->second.find("POST"), std::string::npos);
        }
        // Nothing refused was counted.
        auto now = client.clear(kApp, 0);
        ASSERT_EQ(now.status, 200);
        EXPECT_EQ(now.number(), count);
        ids.push_back("");  // the look at the count, logged too
    }
    EXPECT_EQ(ids[ids.size() - 2], "proxy-7:a");
    EXPECT_EQ(client.clear(kOtherApp, 0).body, "1");

    EXPECT_EQ(service.stop(), 0) << service.output();
    // One line a request, each with its id, and a clear's number.
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), ids.size() + 1);
    // Workers log as they finish, so the lines may come in another order.
    std::map<std::string, std::string> byId;
    for (auto& line : lines) {
        EXPECT_EQ(line.front(), '{');
        EXPECT_EQ(line.back(), '}');
        auto at = line.find("\"id\":\"") + 6;
        byId[line.substr(at, line.find('"', at) - at)] = line;
    }
    EXPECT_EQ(byId.size(), lines.size()) << "ids repeat";
    for (auto& id : ids) {
        if (!id.empty()) {
            EXPECT_TRUE(byId.count(id)) << id;
        }
    }
    const std::string& firstClear = byId[ids[2]];  // the row "a clear"
    EXPECT_NE(firstClear.find("\"status\":200"), std::string::npos) << firstClear;
    EXPECT_NE(firstClear.find("\"app\":\"cellar07\",\"update\":1,\"number\":1"), std::string::npos) << firstClear;
}

// Whatever bytes a client puts in a logged field, its line is one line of
// ASCII JSON that reads back as what was sent: control bytes escaped,
// characters past ASCII as themselves, bytes that are no UTF-8 as U+FFFD.
TEST(Interface, TheAccessLogKeepsEveryFieldExactAndOneLine) {
    TestDatabase t;
    auto log = t.folder() / "access.log";
    ServiceProcess service({"--db", t.db(), "--access-log", log.string()});
    ClearClient client(service.port());
    auto got = client.send("POST", "/getclearno.php?q=%22%0A", "app=caf%C3%A9%01%1B%0A%22%FF&process=out_num&update=1",
                           kForm, {{"X-Forwarded-For", "203.0.113.9, \xe6\x9d\xb1\xe4\xba\xac"}});
    EXPECT_EQ(got.status, 400) << got.body;
    EXPECT_EQ(service.stop(), 0) << service.output();
    std::ifstream in(log, std::ios::binary);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    std::string more;
    EXPECT_FALSE(std::getline(in, more)) << "one request, one line: " << more;
    for (unsigned char c : line) ASSERT_TRUE(c >= 0x20 && c < 0x7f) << "a raw byte " << int(c) << " in " << line;
    auto entry = nlohmann::json::parse(line);
    EXPECT_EQ(entry["app"], "caf\xc3\xa9\x01\x1b\n\"\xef\xbf\xbd");
    EXPECT_EQ(entry["forwarded_for"], "203.0.113.9, \xe6\x9d\xb1\xe4\xba\xac");
    EXPECT_EQ(entry["path"], "/getclearno.php?q=%22%0A");
    EXPECT_EQ(entry["status"], 400);
}

}  // namespace
