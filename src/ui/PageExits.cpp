/*
 * Both exits play a sound, show the target page before hiding the one being left, and last call a
 * start routine on the target by name.
 */
#include "ui/PageExits.h"

#include "core/Modules.h"
#include "core/Trace.h"
#include "engine/ui/RoutineTarget.h"

namespace zarnivo {

void PageExits::ToMainScreen(GameObject* page, bool play) {
    Modules.PlayAudioClipFree(play ? Modules.audioTapPlay : Modules.audioButton);
    if (play) Modules.autoTapPlay = true;
    GameObject* main = Modules.containMainGame.get();
    if (main) main->SetActive(true);
    if (page) page->SetActive(false);
    // ResetGame runs CheckTapNow at its own end, so an autoTapPlay set above is picked up on
    // either path.
    if (Modules.statusGame == StatusGame::over)
        RoutineTarget::Call(main, "ResetGame");
    else if (play)
        RoutineTarget::Call(main, "CheckTapNow");
}

void PageExits::ToLeaderboards(GameObject* page) {
    Modules.PlayAudioClipFree(Modules.audioButton);
    GameObject* ranks = Modules.containAchievement.get();
    if (ranks) ranks->SetActive(true);
    if (page) page->SetActive(false);
    if (!ranks) return;
    Trace::Emit("page", {{"name", ranks->name}});
    RoutineTarget::Call(ranks->Find("MainCamera"), "CallStart");
}

} // namespace zarnivo
