#pragma once

#include "platform/AdsProvider.h"

#include <string>
#include <vector>

namespace zarnivo {

// An advertising service a test scripts: it remembers what it was asked, says "loaded"
// when the test says so, and reports the events the test sends.
class FakeAdsProvider final : public AdsProvider {
public:
    struct Call {
        std::string what; // "load" or "show"
        AdsKind kind;
        std::string unitId;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    bool interstitialLoaded = false;
    bool rewardLoaded = false;

    void Load(AdsKind kind, const std::string& unitId) override;
    bool IsLoaded(AdsKind kind) const override;
    void Show(AdsKind kind) override;

    // The service reports an event; `loaded` also makes the advertisement ready and
    // `failedToLoad` takes it away, as a real service would.
    void Send(AdsKind kind, AdsEvent event);
    int Count(const std::string& what, AdsKind kind) const;

private:
    bool& LoadedFlag(AdsKind kind) {
        return kind == AdsKind::interstitial ? interstitialLoaded : rewardLoaded;
    }
};

} // namespace zarnivo
