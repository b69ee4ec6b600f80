#pragma once

namespace zarnivo {

// Pays what the watched rewarded video promised (`itemBonusViewAds`): "Skis" adds a drawn
// number of hoverboards up to `maxHoverboard`, "Key" a drawn number of keys; each is
// saved. Anything else pays nothing here (the leaderboards double their coins themselves).
void RewardKeysSkis();

} // namespace zarnivo
