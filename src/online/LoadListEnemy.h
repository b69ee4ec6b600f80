#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Task.h"

namespace zarnivo {

// Builds the opponents of the next run before it starts: the players of the player's
// country at or above the best score, in the board's order, or (in friends mode) the
// social network's friends, whose controller fills the lists itself. Sits on the
// resources object; the run reset calls CallStart.
class LoadListEnemy final : public Component {
    ZARNIVO_COMPONENT(LoadListEnemy)
public:
    Ref<GameObject> fbController;
    bool statusPost = false;

    static void describe(Fields<LoadListEnemy>& f) {
        f.field("fbController", &LoadListEnemy::fbController);
        f.field("statusPost", &LoadListEnemy::statusPost);
        f.routine("CallStart", &LoadListEnemy::CallStart);
        f.routine("PostScoreWorld", &LoadListEnemy::PostScoreWorld);
        f.routine("PostScoreFBNew", &LoadListEnemy::PostScoreFBNew);
        f.routine("GetScoreFBNew", &LoadListEnemy::GetScoreFBNew);
    }

    void CallStart();
    void PostScoreWorld();
    void PostScoreFBNew();
    void GetScoreFBNew();

private:
    Task LoadCountryEnemies();
};

} // namespace zarnivo
