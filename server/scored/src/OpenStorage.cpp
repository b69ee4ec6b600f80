#include "PostgresStorage.h"
#include "ScoreStorage.h"
#include "SqliteStorage.h"

namespace zarnivo::scored {

std::unique_ptr<ScoreStorage> OpenStorage(const std::string& db, int connections) {
    if (db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0)
        return std::make_unique<PostgresStorage>(db, connections);
    return std::make_unique<SqliteStorage>(db);
}

} // namespace zarnivo::scored
