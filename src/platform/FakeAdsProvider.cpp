/*
 * Records load and show requests and keeps one ready flag for interstitials and one for rewards.
 * Load only records: readiness comes from Send or from a test setting the flag.
 */
#include "platform/FakeAdsProvider.h"

#include <algorithm>

namespace zarnivo {

void FakeAdsProvider::Load(AdsKind kind, const std::string& unitId) {
    calls.push_back({"load", kind, unitId});
}

bool FakeAdsProvider::IsLoaded(AdsKind kind) const {
    return kind == AdsKind::interstitial ? interstitialLoaded : rewardLoaded;
}

void FakeAdsProvider::Show(AdsKind kind) {
    calls.push_back({"show", kind, {}});
    // A shown advertisement is used up.
    LoadedFlag(kind) = false;
}

// The flag changes before Emit, so code reacting to the event already gets the new answer from
// IsLoaded.
void FakeAdsProvider::Send(AdsKind kind, AdsEvent event) {
    if (event == AdsEvent::loaded) LoadedFlag(kind) = true;
    if (event == AdsEvent::failedToLoad) LoadedFlag(kind) = false;
    Emit(kind, event);
}

int FakeAdsProvider::Count(const std::string& what, AdsKind kind) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [&](const Call& c) { return c.what == what && c.kind == kind; }));
}

} // namespace zarnivo
