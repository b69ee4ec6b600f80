#pragma once

#include <functional>
#include <string>

namespace zarnivo {

// The two kinds of advertisement the game shows: full-screen ones between runs, and videos
// the player chooses to watch for a reward.
enum class AdsKind { interstitial, rewardBasedVideo };

// What an advertising service reports about an advertisement.
enum class AdsEvent { loaded, failedToLoad, opened, started, closed, leftApplication, rewarded };

const char* AdsEventName(AdsEvent event);

// The advertising service: it loads an advertisement for an ad unit, says whether one is
// ready, and shows it. Everything else it reports through `onEvent`, always on the game's
// main thread (from its own frame, or from the call that caused it).
class AdsProvider {
public:
    virtual ~AdsProvider() = default;

    virtual void Load(AdsKind kind, const std::string& unitId) = 0;
    virtual bool IsLoaded(AdsKind kind) const = 0;
    // Shows the loaded advertisement of this kind; nothing when none is loaded.
    virtual void Show(AdsKind kind) = 0;

    std::function<void(AdsKind kind, AdsEvent event)> onEvent;

protected:
    void Emit(AdsKind kind, AdsEvent event) const {
        if (onEvent) onEvent(kind, event);
    }
};

} // namespace zarnivo
