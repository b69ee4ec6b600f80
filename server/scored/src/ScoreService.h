#pragma once
// The six form scripts and the health check, independent of how requests arrive.
#include "DailyRecords.h"
#include "RankingCache.h"
#include "RateLimiter.h"
#include "ScoreStorage.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace zarnivo::scored {

struct ServiceLimits {
    double clientRate = 2000; // requests a second per client address (0: no limit)
    double clientBurst = 4000;
    double deviceRate = 2; // score posts a second per device (0: no limit)
    double deviceBurst = 10;
};

struct ServiceRequest {
    std::string_view method; // "GET" or "POST"
    std::string_view target; // path and query, as sent
    std::string_view body;
    std::string_view client; // whom the per-client limit counts: the peer's address (IPv6: its /64)
};

struct ServiceReply {
    int status = 200;
    RankingCache::Reply body;
    std::string_view outcome;
    std::string device; // the post's device, for the log to hash
    // Set when the answer needs the database: run it where blocking is fine; its reply is the
    // answer. Everything else is answered without waiting on anything.
    std::function<ServiceReply()> job;
    // The scripts answer plain text; the social graph also JSON, pages, pictures and redirects.
    std::string_view contentType = "text/plain; charset=utf-8";
    std::string location{};
};

class ScoreService {
public:
    // The only score table the game uses; the mission and challenge scripts name their own.
    static constexpr std::string_view kScoreTable = "useZarnivo";
    static constexpr std::string_view kMissionTable = "MissionsKavo";
    static constexpr std::string_view kChallengeTable = "ChallengeKavo";
    // However many rows are asked for, a board has at most this many.
    static constexpr int kMaxRows = 30;

    ScoreService(ScoreStorage& storage, DailyRecords records, ServiceLimits limits);
    ~ScoreService();
    ScoreService(const ScoreService&) = delete;
    ScoreService& operator=(const ScoreService&) = delete;

    ServiceReply Handle(const ServiceRequest& request);

    // Serves the social graph under /graph/ too (none: those paths are not found).
    void SetGraph(class GraphService* graph) { graph_ = graph; }

private:
    ServiceReply PostScore(const class Form& form);
    ServiceReply Store(ScorePost post);
    ServiceReply Ranking(Board board, const Form& form);
    ServiceReply Daily(const Form& form, std::string_view table, bool mission);

    ScoreStorage& storage_;
    DailyRecords records_;
    RankingCache cache_;
    RateLimiter clients_;
    RateLimiter devices_;
    class GraphService* graph_ = nullptr;
};

} // namespace zarnivo::scored
