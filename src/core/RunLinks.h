#pragma once

#include <functional>
#include <glm/vec4.hpp>
#include <string>

namespace zarnivo {

// The run's life cycle reaches the scene through these calls: the hero, the chaser and the
// track are wired in by the main screen, its own counters too. An empty call does nothing,
// so the record's rules run on their own where no main screen is built (menus, tests).
struct RunLinks {
    // A continue: the hero drops the items he carried before the run state is reset, gets
    // back on his feet after it, then the track around him is cleared and the chaser
    // starts over behind him.
    std::function<void()> heroDropItems;
    std::function<void()> heroRestart;
    std::function<void()> clearAroundHero;
    // Where the hero stands on the track stream: (track kind, scene index, scene point,
    // hero point) and the stream's scene codes; false when there is no hero or stream.
    std::function<bool(glm::vec4& point, std::string& codes)> pointRunTerrain;
    // The track ran `distance` toward the hero this frame (`forward` is false while it runs
    // backwards into a bonus scene): the main screen scores it and counts down to the next
    // target.
    std::function<void(float distance, bool forward)> trackRan;
    // The main screen's swipe thresholds moved by `offset` from their origin.
    std::function<void(float offset)> setSwipeOffset;
    // The main screen's key counters: the price of this continue and the keys owned.
    std::function<void(int price)> showNeedKeys;
    // The challenge's panel hidden again a little later, and the consumable buttons
    // rebuilt after the stock of head starts or score boosters changed.
    std::function<void()> hideChallengeLater;
    std::function<void()> rebuildButtonItemBuys;
    // The track stream has laid the bonus road ahead: the run's bonus-road banner, of the
    // given message kind.
    std::function<void(int typeMessage)> showMessageBonusRoad;
};

} // namespace zarnivo
