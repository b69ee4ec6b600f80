/*
 * Plays the part of an advertising service with one slot per kind of advertisement. Load starts a
 * wait, Poll ends it as loaded or failed, and Show uses up the loaded slot and hands the promotion
 * to `present_`. Its `finished` callback then reports the reward, if earned, followed by the
 * closing.
 */
#include "platform/DesktopAdsProvider.h"

#include <utility>

namespace zarnivo {

DesktopAdsProvider::DesktopAdsProvider(Timing timing, Present present)
    : timing_(timing), present_(std::move(present)) {}

void DesktopAdsProvider::Load(AdsKind kind, const std::string& unitId) {
    Slot& slot = SlotOf(kind);
    // Asking again neither restarts a running wait nor discards a ready advertisement.
    if (slot.loaded || slot.loading) return;
    slot = Slot{true, unitId.empty(), false, 0.0f};
}

bool DesktopAdsProvider::IsLoaded(AdsKind kind) const {
    return slots_[static_cast<std::size_t>(kind)].loaded;
}

void DesktopAdsProvider::Show(AdsKind kind) {
    Slot& slot = SlotOf(kind);
    // showing_ is shared by both kinds, so one promotion at a time is on screen.
    if (!slot.loaded || showing_) return;
    slot.loaded = false;
    showing_ = true;
    // The provider outlives every promotion it shows (both live as long as the launch).
    auto finished = [this, kind](bool watched) {
        showing_ = false;
        if (watched && kind == AdsKind::rewardBasedVideo) Emit(kind, AdsEvent::rewarded);
        Emit(kind, AdsEvent::closed);
    };
    if (!present_ || !present_(kind, timing_.watchSeconds, finished)) {
        // Nowhere to show it: as if it was closed at once, unwatched.
        showing_ = false;
        Emit(kind, AdsEvent::closed);
        return;
    }
    Emit(kind, AdsEvent::opened);
    if (kind == AdsKind::rewardBasedVideo) Emit(kind, AdsEvent::started);
}

void DesktopAdsProvider::Poll(float seconds) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        if (!slot.loading) continue;
        slot.waited += seconds;
        if (slot.waited < timing_.loadSeconds) continue;
        slot.loading = false;
        // The slot is settled before the event goes out, so a listener may call Load again
        // straight from a failure.
        slot.loaded = !slot.failing;
        Emit(static_cast<AdsKind>(i), slot.loaded ? AdsEvent::loaded : AdsEvent::failedToLoad);
    }
}

} // namespace zarnivo
