/*
 * Serves a reply from the calling thread's own copy first, then from the shared map under a shared
 * lock. Raising the version outdates both at once without erasing anything, since each side
 * compares versions on use.
 */
#include "RankingCache.h"

#include <mutex>

namespace zarnivo::scored {

std::uint64_t RankingCache::NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

RankingCache::Reply RankingCache::Get(const std::string& key) const {
    struct Local {
        std::uint64_t cache = 0;
        std::uint64_t version = 0;
        std::unordered_map<std::string, Reply> replies;
    };
    thread_local Local local;
    const std::uint64_t now = Version();
    // One thread-local map serves whichever RankingCache the thread asks, so the id keeps one
    // cache's replies from answering for another.
    if (local.cache != id_ || local.version != now) {
        local.cache = id_;
        local.version = now;
        local.replies.clear();
    }
    if (const auto it = local.replies.find(key); it != local.replies.end()) return it->second;

    Reply reply;
    {
        std::shared_lock lock(mutex_);
        const auto it = entries_.find(key);
        if (it == entries_.end() || it->second.version != now) return nullptr;
        reply = it->second.reply;
    }
    if (local.replies.size() >= kMaxEntries) local.replies.clear();
    local.replies.emplace(key, reply);
    return reply;
}

void RankingCache::Put(const std::string& key, std::uint64_t version, Reply reply) {
    std::unique_lock lock(mutex_);
    // A reply built at version 5 is dropped here once Changed has made it 6.
    if (version != Version()) return;
    if (entries_.size() >= kMaxEntries && !entries_.count(key)) entries_.clear();
    entries_[key] = Entry{version, std::move(reply)};
}

} // namespace zarnivo::scored
