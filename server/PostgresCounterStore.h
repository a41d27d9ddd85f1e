#pragma once
// The counts in PostgreSQL, for several service processes, on several
// machines, sharing one database. Each commit is synchronous; the row lock
// of the UPDATE orders the processes' additions to one app.

#include <pqxx/connection>

#include <memory>
#include <string>

#include "server/CounterStore.h"

namespace hks {

class PostgresCounterStore : public CounterStore {
public:
    // Connects and creates the table if missing; throws StoreError.
    explicit PostgresCounterStore(std::string url);
    ~PostgresCounterStore() override;

    void addApps(const std::vector<std::string>& apps) override;
    std::vector<std::optional<int64_t>> add(const std::vector<Increment>& increments) override;
    std::optional<int64_t> current(const std::string& app) override;
    void ping() override;

private:
    // The connection, made again when the last one was lost.
    pqxx::connection& connection();
    template <class Work>
    auto guarded(const char* what, Work&& work);

    std::string url_;
    std::unique_ptr<pqxx::connection> conn_;
};

}  // namespace hks
