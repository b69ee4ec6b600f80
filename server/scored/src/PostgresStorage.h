#pragma once
#include "ScoreStorage.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct pg_conn;

namespace zarnivo::scored {

// PostgreSQL through libpq: a small pool of connections for requests, and one more that
// LISTENs, so that a score stored by any instance refreshes every instance's boards.
class PostgresStorage final : public ScoreStorage {
public:
    PostgresStorage(const std::string& conninfo, int connections);
    ~PostgresStorage() override;
    PostgresStorage(const PostgresStorage&) = delete;
    PostgresStorage& operator=(const PostgresStorage&) = delete;

    bool Store(const ScorePost& post) override;
    std::vector<RankingRow> Top(Board board, const std::string& table, const std::string& country,
                                int limit) override;
    void OnRemoteChange(std::function<void()> callback) override;
    std::vector<ScorePost> AllPlayers() override;

private:
    class Lease;
    pg_conn* Connect();
    void Listen();

    std::string conninfo_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<pg_conn*> idle_;
    std::vector<pg_conn*> all_;

    std::mutex callbackMutex_;
    std::function<void()> onChange_;
    std::atomic<bool> stopping_{false};
    std::thread listener_;
};

} // namespace zarnivo::scored
