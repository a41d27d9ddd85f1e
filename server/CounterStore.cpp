/*
 * Picks the back end by the form of `db`: a Postgres URL opens PostgresCounterStore, and any other
 * string goes to SqliteCounterStore.
 */
#include "server/CounterStore.h"

#include "server/PostgresCounterStore.h"
#include "server/ServiceConfig.h"
#include "server/SqliteCounterStore.h"

namespace hks {

std::unique_ptr<CounterStore> CounterStore::open(const std::string& db) {
    if (isPostgresUrl(db)) return std::make_unique<PostgresCounterStore>(db);
    return std::make_unique<SqliteCounterStore>(db);
}

}  // namespace hks
