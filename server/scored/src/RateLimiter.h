#pragma once
// Token buckets keyed by client address or by device: `rate` requests a second on
// average, up to `burst` at once.
#include <array>
#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zarnivo::scored {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    // A rate of 0 lets everything through.
    RateLimiter(double rate, double burst);

    bool Allow(std::string_view key, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens;
        Clock::time_point last;
    };
    struct Shard {
        std::mutex mutex;
        std::unordered_map<std::string, Bucket> buckets;
    };
    // A flood of new keys (spoofed devices) must not grow memory without bound: past this
    // many keys a shard forgets the buckets that have filled up again.
    static constexpr std::size_t kMaxKeysPerShard = 4096;

    void Prune(Shard& shard, Clock::time_point now);

    double rate_;
    double burst_;
    std::array<Shard, 16> shards_;
};

} // namespace zarnivo::scored
