#pragma once

#include "platform/AdsProvider.h"

#include <array>
#include <functional>

namespace zarnivo {

// The desktop's advertising: the game's own promotion of its heroes and boards, shown
// full screen through the game's interface with a countdown and a close button. An
// advertisement "loads" after a short wait; a rewarded one pays only when its countdown
// has run out, and the player may close it at any time before.
class DesktopAdsProvider final : public AdsProvider {
public:
    struct Timing {
        float loadSeconds = 1.5f;
        float watchSeconds = 5.0f;
    };
    // Puts the promotion on screen for `seconds`; false when it cannot be shown now. The
    // promotion calls `finished` once when it goes: true when it ran to its end.
    using Present =
        std::function<bool(AdsKind kind, float seconds, std::function<void(bool watched)> finished)>;

    DesktopAdsProvider(Timing timing, Present present);

    void Load(AdsKind kind, const std::string& unitId) override;
    bool IsLoaded(AdsKind kind) const override;
    void Show(AdsKind kind) override;

    // Once a frame, with the frame's seconds: waiting loads complete here.
    void Poll(float seconds);

private:
    struct Slot {
        bool loading = false;
        bool failing = false; // no unit to load for: the wait ends in a failure
        bool loaded = false;
        float waited = 0.0f;
    };
    Slot& SlotOf(AdsKind kind) { return slots_[static_cast<std::size_t>(kind)]; }

    Timing timing_;
    Present present_;
    std::array<Slot, 2> slots_{};
    bool showing_ = false;
};

} // namespace zarnivo
