#pragma once
// Ranking replies, kept ready as the bytes sent, so a ranking request costs a lookup.
#include <atomic>
#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace zarnivo::scored {

class RankingCache {
public:
    using Reply = std::shared_ptr<const std::string>;

    // The version to pass to Put for a reply built from what the database holds now.
    std::uint64_t Version() const { return version_.load(std::memory_order_acquire); }

    // The reply for `key`, if one was built since the last change.
    Reply Get(const std::string& key) const;

    // Keeps a reply built at `version`; one built before a later change is dropped, so a slow
    // rebuild can never put an old board back.
    void Put(const std::string& key, std::uint64_t version, Reply reply);

    // Something stored here or by another instance moved a board: every reply is rebuilt
    // at its next request.
    void Changed() { version_.fetch_add(1, std::memory_order_acq_rel); }

private:
    // Keys are bounded by the field rules (boards × countries × limits); the cap only guards
    // against that arithmetic being wrong.
    static constexpr std::size_t kMaxEntries = 8192;
    struct Entry {
        std::uint64_t version;
        Reply reply;
    };
    // Each thread keeps the replies it has served since the last change, so the common case
    // touches no memory that other threads write.
    const std::uint64_t id_ = NextId();
    static std::uint64_t NextId();

    mutable std::shared_mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
    std::atomic<std::uint64_t> version_{1};
};

} // namespace zarnivo::scored
