/*
 * A key's bucket is refilled on use from the time elapsed, so no timer is needed. Keys hash to
 * shards with a mutex each, which lets callers on different shards run in parallel.
 */
#include "RateLimiter.h"

#include <algorithm>
#include <functional>

namespace zarnivo::scored {

RateLimiter::RateLimiter(double rate, double burst) : rate_(rate), burst_(std::max(1.0, burst)) {}

bool RateLimiter::Allow(std::string_view key, Clock::time_point now) {
    if (rate_ <= 0) return true;
    Shard& shard = shards_[std::hash<std::string_view>{}(key) % shards_.size()];
    std::lock_guard lock(shard.mutex);
    auto it = shard.buckets.find(std::string(key));
    if (it == shard.buckets.end()) {
        if (shard.buckets.size() >= kMaxKeysPerShard) Prune(shard, now);
        it = shard.buckets.emplace(std::string(key), Bucket{burst_, now}).first;
    }
    Bucket& b = it->second;
    const double elapsed = std::chrono::duration<double>(now - b.last).count();
    // With rate 2 and burst 5, 0.5 tokens become 2.5 after a second: the request passes and leaves
    // 1.5. A refused request takes nothing.
    b.tokens = std::min(burst_, b.tokens + std::max(0.0, elapsed) * rate_);
    b.last = std::max(b.last, now);
    if (b.tokens < 1.0) return false;
    b.tokens -= 1.0;
    return true;
}

void RateLimiter::Prune(Shard& shard, Clock::time_point now) {
    // A bucket that has filled up equals a new one, so forgetting it changes no answer.
    std::erase_if(shard.buckets, [&](const auto& entry) {
        const double elapsed = std::chrono::duration<double>(now - entry.second.last).count();
        return entry.second.tokens + elapsed * rate_ >= burst_;
    });
    // Every key still draining: the oldest state is the least useful to keep.
    if (shard.buckets.size() >= kMaxKeysPerShard) shard.buckets.clear();
}

} // namespace zarnivo::scored
