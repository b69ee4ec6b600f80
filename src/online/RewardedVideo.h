#pragma once

#include <functional>

namespace zarnivo {

// Where the leaderboards ask for a rewarded video. The advertising controller puts its
// own request here; until one does, no video can be shown and every request is answered
// at once with "not watched", which grants nothing.
struct RewardedVideo {
    using Done = std::function<void(bool watched)>;
    static inline std::function<void(Done)> request = [](Done done) { done(false); };
};

} // namespace zarnivo
