#pragma once

#include "engine/GameObject.h"

namespace zarnivo {

// The ways out of a page the shop and the hero page share. Each plays its button sound,
// hides the page container and hands over by routine name, as every page does.
struct PageExits {
    // Back to the main screen; after a game over the screen is rebuilt first. With `play`
    // the screen starts a run by itself once it is set up.
    static void ToMainScreen(GameObject* page, bool play);
    // On to the leaderboards page.
    static void ToLeaderboards(GameObject* page);
};

} // namespace zarnivo
