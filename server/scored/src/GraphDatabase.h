#pragma once
// Where the social graph lives: the players who logged in, their tokens, friendships,
// invitations and per-application scores. One small statement runner per backend; the
// statements themselves (GraphStore) are the same SQL on both, parameters always bound.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace zarnivo::scored {

using GraphValue = std::variant<std::string, std::int64_t>;
using GraphRow = std::vector<std::string>;

class GraphDatabase {
public:
    virtual ~GraphDatabase() = default;
    // Runs one statement with $1, $2, ... bound to `params`; the rows it returned, every
    // column as text. Throws StorageError when the statement fails.
    virtual std::vector<GraphRow> Run(const char* sql, const std::vector<GraphValue>& params) = 0;
    // Runs several statements without parameters (the schema).
    virtual void Script(const char* sql) = 0;
};

// The same database the scores are kept in: a SQLite file, or PostgreSQL for
// "postgresql://…" and "postgres://…".
std::unique_ptr<GraphDatabase> OpenGraphDatabase(const std::string& db);

} // namespace zarnivo::scored
