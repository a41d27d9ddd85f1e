#include "server/PostgresCounterStore.h"

#include <pqxx/pqxx>

#include <cstdlib>

#include "server/ServiceConfig.h"

namespace hks {

namespace {

// Any number; taken while the table is made, so that processes starting
// together do not race to create it.
constexpr long kSchemaLock = 4774317;

}  // namespace

// Runs work; a database error becomes a StoreError, and a lost connection
// is made again on the next call.
template <class Work>
auto PostgresCounterStore::guarded(const char* what, Work&& work) {
    try {
        return work();
    } catch (const pqxx::broken_connection& e) {
        // No connection yet: it could not be made; else it broke.
        std::string how = conn_ ? "connection lost: " : "cannot connect: ";
        conn_.reset();
        throw StoreError(describeDatabase(url_) + ": " + what + ": " + how + e.what());
    } catch (const pqxx::in_doubt_error& e) {
        conn_.reset();
        throw StoreError(describeDatabase(url_) + ": " + what + ": commit in doubt: " + e.what());
    } catch (const std::exception& e) {
        throw StoreError(describeDatabase(url_) + ": " + what + ": " + e.what());
    }
}

PostgresCounterStore::PostgresCounterStore(std::string url) : url_(std::move(url)) {
    // A database that does not answer is given up on, not waited for.
    setenv("PGCONNECT_TIMEOUT", "10", 0);
    guarded("creating the table", [&] {
        pqxx::work w(connection());
        w.exec("SELECT pg_advisory_xact_lock(" + std::to_string(kSchemaLock) + ")");
        w.exec(
            "CREATE TABLE IF NOT EXISTS clear_counts ("
            " app text PRIMARY KEY,"
            " count bigint NOT NULL CHECK (count BETWEEN 0 AND 2147483647))");
        w.commit();
        return 0;
    });
}

PostgresCounterStore::~PostgresCounterStore() = default;

pqxx::connection& PostgresCounterStore::connection() {
    if (conn_ && conn_->is_open()) return *conn_;
    conn_.reset();
    auto c = std::make_unique<pqxx::connection>(url_);
    {
        pqxx::nontransaction session(*c);
        // An answered number must survive the database's crash too, and a
        // locked row must not hold a request for ever.
        session.exec("SET synchronous_commit = on");
        session.exec("SET statement_timeout = '10s'");
    }
    c->prepare("add",
               "UPDATE clear_counts SET count = count + $2 WHERE app = $1 AND count <= 2147483647 - $2 "
               "RETURNING count");
    c->prepare("current", "SELECT count FROM clear_counts WHERE app = $1");
    c->prepare("add_app", "INSERT INTO clear_counts (app, count) VALUES ($1, 0) ON CONFLICT (app) DO NOTHING");
    conn_ = std::move(c);
    return *conn_;
}

void PostgresCounterStore::addApps(const std::vector<std::string>& apps) {
    guarded("adding the apps", [&] {
        pqxx::work w(connection());
        for (auto& app : apps) w.exec_prepared("add_app", app);
        w.commit();
        return 0;
    });
}

std::vector<std::optional<int64_t>> PostgresCounterStore::add(const std::vector<Increment>& increments) {
    return guarded("adding", [&] {
        std::vector<std::optional<int64_t>> counts;
        if (increments.size() == 1) {
            // One UPDATE is a transaction of its own, committed (synchronously)
            // when it returns: one round trip instead of BEGIN, UPDATE and COMMIT.
            pqxx::nontransaction n(connection());
            pqxx::result r = n.exec_prepared("add", increments[0].app, increments[0].by);
            counts.push_back(r.empty() ? std::nullopt : std::optional<int64_t>(r[0][0].as<int64_t>()));
            return counts;
        }
        pqxx::work w(connection());
        for (auto& inc : increments) {
            pqxx::result r = w.exec_prepared("add", inc.app, inc.by);
            counts.push_back(r.empty() ? std::nullopt : std::optional<int64_t>(r[0][0].as<int64_t>()));
        }
        w.commit();
        return counts;
    });
}

std::optional<int64_t> PostgresCounterStore::current(const std::string& app) {
    return guarded("reading", [&] {
        pqxx::nontransaction n(connection());
        pqxx::result r = n.exec_prepared("current", app);
        return r.empty() ? std::nullopt : std::optional<int64_t>(r[0][0].as<int64_t>());
    });
}

void PostgresCounterStore::ping() {
    guarded("checking", [&] {
        pqxx::nontransaction n(connection());
        n.exec("SELECT 1");
        return 0;
    });
}

}  // namespace hks
