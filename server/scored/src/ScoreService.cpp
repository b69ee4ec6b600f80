/*
 * Answers the game's form requests: score posts, rankings and daily records. Handle applies the
 * client limit, checks the method, decodes the form and routes by path. Replies that need no
 * database come back complete; a score post or an uncached ranking comes back as a job, which the
 * caller runs to get the real reply. Stored changes, local or remote, are reported to the ranking
 * cache, which the ranking jobs fill. Jobs hold a pointer to the service, so it must outlive them.
 */
#include "ScoreService.h"

#include "FieldRules.h"
#include "FormDecoder.h"
#include "GraphService.h"

#include <chrono>

namespace zarnivo::scored {

namespace {

RankingCache::Reply Text(std::string text) {
    return std::make_shared<const std::string>(std::move(text));
}

// Replies that never change are made once.
const RankingCache::Reply& Fixed(const char* text) {
    // Filled on first use and only read afterwards, so threads can share it without a lock. The
    // lookup throws for a text not in the list: a new fixed body passed to Answer must be added
    // here too.
    static std::unordered_map<std::string, RankingCache::Reply> replies = [] {
        std::unordered_map<std::string, RankingCache::Reply> m;
        for (const char* t : {"Done", "null", "OK", "Not found", "Method not allowed", "Busy",
                              "Unknown table", "Refused: form", "Refused: device", "Refused: score",
                              "Refused: tally", "Refused: country", "Refused: storage"})
            m.emplace(t, Text(t));
        return m;
    }();
    return replies.at(text);
}

// The outcome is kept as a view, so it must point to text that outlives the reply, as the string
// literals passed here do.
ServiceReply Answer(int status, const char* body, std::string_view outcome) {
    return ServiceReply{status, Fixed(body), outcome, {}, {}};
}

std::string_view Path(std::string_view target) {
    return target.substr(0, target.find('?'));
}

// Only the first '?' splits: "/a?x=1?2" gives "x=1?2". Without one the query is empty.
std::string_view Query(std::string_view target) {
    const std::size_t q = target.find('?');
    return q == std::string_view::npos ? std::string_view() : target.substr(q + 1);
}

// One "name;avatar;value" line per row with no line break after the last; no rows give "null".
// Fields go in unescaped, so the format relies on names and avatars holding no ';' or line break.
std::string Join(const std::vector<RankingRow>& rows) {
    std::string text;
    for (const RankingRow& row : rows) {
        if (!text.empty()) text.push_back('\n');
        text += row.name;
        text.push_back(';');
        text += row.avatar;
        text.push_back(';');
        text += std::to_string(row.value);
    }
    return text.empty() ? std::string("null") : text;
}

} // namespace

ScoreService::ScoreService(ScoreStorage& storage, DailyRecords records, ServiceLimits limits)
    : storage_(storage), records_(std::move(records)), clients_(limits.clientRate, limits.clientBurst),
      devices_(limits.deviceRate, limits.deviceBurst) {
    storage_.OnRemoteChange([this] { cache_.Changed(); });
}

ScoreService::~ScoreService() {
    // The callback captures this, so it is taken back before the cache it calls is destroyed.
    storage_.OnRemoteChange(nullptr);
}

ServiceReply ScoreService::Handle(const ServiceRequest& request) {
    // Counted before any parsing, so health checks, bad methods and unknown paths use up the
    // client's allowance too.
    if (!clients_.Allow(request.client)) return Answer(429, "Busy", "busy client");
    const std::string_view path = Path(request.target);
    if (request.method != "GET" && request.method != "POST")
        return Answer(405, "Method not allowed", "bad method");
    if (path == "/health") return Answer(200, "OK", "health");

    // The game posts its forms; a GET with the same fields in its query is answered alike.
    const auto form = FormDecoder::Decode(request.method == "POST" ? request.body : Query(request.target));
    const auto script = [&](std::string_view name) {
        // The length test comes first so that substr(1) is not reached with an empty path, where
        // it would throw. "/PostScoreVK.php" has 16 characters, one more than the script's 15.
        return path.size() == name.size() + 1 && path.substr(1) == name;
    };
    // Without a graph service these paths match no script and end at the 404 below.
    if (graph_ && path.substr(0, GraphService::kPrefix.size()) == GraphService::kPrefix) {
        if (!form) return Answer(400, "Refused: form", "refused form");
        return graph_->Handle(request, path, *form);
    }
    if (script("PostScoreVK.php")) {
        if (!form) return Answer(400, "Refused: form", "refused form");
        return PostScore(*form);
    }
    Board board = Board::World;
    bool ranking = true;
    if (script("GetScoreVK.php"))
        board = Board::World;
    else if (script("GetScoreCountryVK.php"))
        board = Board::Country;
    else if (script("GetDataMultiplayerVK.php"))
        board = Board::Races;
    else
        ranking = false;
    if (ranking) {
        // Rankings and daily records refuse with the body "null", the same text an empty board
        // gives; the status tells them apart.
        if (!form) return Answer(400, "null", "refused form");
        return Ranking(board, *form);
    }
    if (script("GetMissions.php") || script("GetChallenge.php")) {
        if (!form) return Answer(400, "null", "refused form");
        const bool mission = script("GetMissions.php");
        return Daily(*form, mission ? kMissionTable : kChallengeTable, mission);
    }
    return Answer(404, "Not found", "not found");
}

ServiceReply ScoreService::PostScore(const Form& form) {
    // A missing table compares unequal as well, so it gets the same 404 as a wrong one.
    if (form.Get("table") != kScoreTable) return Answer(404, "Unknown table", "unknown table");
    const std::string_view device = form.Get("idUser").value_or("");
    if (!FieldRules::ValidDevice(device)) return Answer(400, "Refused: device", "refused device");
    // Refusals from here on carry the device, so the log can show its hash. The two above are sent
    // without it.
    const auto refuse = [&](int status, const char* body, std::string_view outcome) {
        ServiceReply reply = Answer(status, body, outcome);
        reply.device = std::string(device);
        return reply;
    };
    ScorePost post;
    post.table = std::string(kScoreTable);
    post.device = std::string(device);
    const auto score = FieldRules::ParseCount(form.Get("score").value_or(""), FieldRules::kScoreLimit);
    if (!score) return refuse(400, "Refused: score", "refused score");
    post.score = static_cast<std::int64_t>(*score);
    // Runs parallel to names below: entry i of one is filled from field i of the other, so both
    // must keep the same order.
    std::int64_t* tallies[] = {&post.win, &post.lose, &post.fail};
    const char* names[] = {"win", "lose", "fail"};
    for (int i = 0; i < 3; ++i) {
        const auto sent = form.Get(names[i]);
        if (!sent) continue; // a client that never raced may leave its tallies out
        const auto value = FieldRules::ParseCount(*sent, FieldRules::kTallyLimit);
        if (!value) return refuse(400, "Refused: tally", "refused tally");
        *tallies[i] = static_cast<std::int64_t>(*value);
    }
    const auto country = FieldRules::Country(form.Get("country").value_or("Null"));
    if (!country) return refuse(400, "Refused: country", "refused country");
    post.country = *country;
    // Unlike the country, a name or avatar is cleaned rather than refused.
    post.name = FieldRules::CleanName(form.Get("name").value_or("Null"));
    post.avatar = FieldRules::CleanAvatar(form.Get("avatar").value_or("Null"));

    // Only posts that would be stored count against the device: they are what costs a write.
    if (!devices_.Allow(device)) return refuse(429, "Busy", "busy device");
    ServiceReply reply;
    // Copied before the next line moves the post away.
    reply.device = post.device;
    // The job owns its copy of the post, because it may run after the request's buffers are gone.
    reply.job = [this, post = std::move(post)] { return Store(post); };
    return reply;
}

ServiceReply ScoreService::Store(ScorePost post) {
    ServiceReply reply;
    try {
        const bool changed = storage_.Store(post);
        // Reported after storage has returned, so a ranking built under the new version can read
        // this post. An unchanged row leaves cached boards in place.
        if (changed) cache_.Changed();
        reply = Answer(200, "Done", changed ? "done" : "done unchanged");
    } catch (const StorageError&) {
        reply = Answer(503, "Refused: storage", "storage failed");
    }
    reply.device = std::move(post.device);
    return reply;
}

ServiceReply ScoreService::Ranking(Board board, const Form& form) {
    if (form.Get("table") != kScoreTable) return Answer(404, "null", "unknown table");
    int limit = kMaxRows;
    if (const auto sent = form.Get("limit")) {
        const auto value = FieldRules::ParseCount(*sent, FieldRules::kScoreLimit);
        if (!value) return Answer(400, "null", "refused limit");
        // Clamped before the key is built, so requests for 30 and for 500 rows share one cache
        // entry.
        limit = static_cast<int>(std::min<std::uint64_t>(*value, kMaxRows));
    }
    std::string country;
    // Other boards ignore a sent country, which keeps it from splitting their cache entries.
    if (board == Board::Country) {
        const auto code = FieldRules::Country(form.Get("country").value_or("Null"));
        if (!code) return Answer(400, "null", "refused country");
        country = *code;
    }
    std::string key;
    key.reserve(48);
    // One digit for the board, then the limit, '|' and the country: the country board with 30 rows
    // has the key "130|" and the code. The world board has "030|".
    key.push_back(static_cast<char>('0' + static_cast<int>(board)));
    key += std::to_string(limit);
    key.push_back('|');
    key += country;
    if (auto cached = cache_.Get(key)) return ServiceReply{200, std::move(cached), "cached", {}, {}};

    ServiceReply build;
    build.job = [this, board, limit, key = std::move(key), country = std::move(country)] {
        // Read before the query: if a post lands while it runs, the reply is filed under the older
        // version. Read afterwards, old rows could pass for current ones.
        const std::uint64_t version = cache_.Version();
        std::vector<RankingRow> rows;
        try {
            rows = storage_.Top(board, std::string(kScoreTable), country, limit);
        } catch (const StorageError&) {
            // Not put in the cache, so the next request tries the database again.
            return Answer(503, "null", "storage failed");
        }
        RankingCache::Reply reply = Text(Join(rows));
        cache_.Put(key, version, reply);
        return ServiceReply{200, std::move(reply), "built", {}, {}};
    };
    return build;
}

ServiceReply ScoreService::Daily(const Form& form, std::string_view table, bool mission) {
    if (form.Get("table") != table) return Answer(404, "null", "unknown table");
    // Rounded down to the UTC day, so the record turns over at midnight UTC wherever the player
    // is.
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    return ServiceReply{
        200, Text(mission ? records_.Mission(today) : records_.Challenge(today)), "daily", {}, {}};
}

} // namespace zarnivo::scored
