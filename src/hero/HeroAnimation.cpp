// Which clip the hero plays for each state and power-up, and the way back to running.

#include "core/Modules.h"
#include "engine/Random.h"
#include "hero/HeroController.h"

namespace zarnivo {

namespace {

// Compares enum positions, both ends included. The checks built on it rely on the order in which
// TypeAniRun declares its values, so a value moved or inserted there can change their answers.
bool Between(TypeAniRun t, TypeAniRun from, TypeAniRun to) {
    return static_cast<int>(t) >= static_cast<int>(from) && static_cast<int>(t) <= static_cast<int>(to);
}

} // namespace

// The type is recorded only once the clip is found, so mesAniRunNow never names a clip that failed
// to start. A maxSpeed of -1 means no cap; with numSpeedAni 1, speedAdd 0.6 and a cap of 1.5, the
// speed 1.6 becomes 1.5.
void HeroController::CallAniNew(const std::string& clip, TypeAniRun type, bool loopAni, float speedMore,
                                float speedAdd, float maxSpeed) {
    Animation* player = aniHero.get();
    AnimationState* state = player && !clip.empty() ? player->state(clip) : nullptr;
    if (!state) return;
    mesAniRunNow = type;
    float speed = numSpeedAni * speedMore + speedAdd;
    if (maxSpeed != -1.0f && speed > maxSpeed) speed = maxSpeed;
    state->speed = speed;
    // Rewound so that a clip played twice in a row begins again from its start.
    state->time = 0.0f;
    state->wrapMode = loopAni ? WrapMode::Loop : WrapMode::Once;
    player->Play(clip);
}

void HeroController::CallAniNewFrom(const std::vector<std::string>& clips, TypeAniRun type, bool loopAni,
                                    float speedMore) {
    if (clips.empty()) return;
    // The pick is used as an index unchecked, so it has to stay below the list's size.
    const int pick = Random::Shared().Range(0, static_cast<int>(clips.size()));
    CallAniNew(clips[static_cast<std::size_t>(pick)], type, loopAni, speedMore);
}

// Does not touch mesAniRunNow, so the checks below still answer for the last clip started through
// CallAniNew. A 2 s clip at speed 0.5 answers 4 s.
float HeroController::CallAniMenu(const std::string& clip, float speedAni, bool loopAni) {
    Animation* player = aniHero.get();
    AnimationState* state = player && !clip.empty() ? player->state(clip) : nullptr;
    if (!state) return 0.0f;
    state->speed = speedAni;
    state->time = 0.0f;
    state->wrapMode = loopAni ? WrapMode::Loop : WrapMode::Once;
    player->Play(clip);
    // A clip held still never ends; callers wait on the answer, so give them none.
    return speedAni > 0.0f ? state->length() / speedAni : 0.0f;
}

// Answers false when there is no player or no current clip, so nothing that waits for an end moves
// on by mistake.
bool HeroController::ClipFinished() const {
    Animation* player = aniHero.get();
    const AnimationState* state = player ? player->current() : nullptr;
    return state && state->finished();
}

bool HeroController::CheckAniRunBasic() const {
    return Between(mesAniRunNow, TypeAniRun::runNormal, TypeAniRun::runJumper);
}

// The end of a jump or fall clip does not by itself put the hero back to running. This holds only
// for automatic returns; SetReturnRunBasic(false) skips the check.
bool HeroController::CheckAniAllowReturnRun() const {
    return !Between(mesAniRunNow, TypeAniRun::jumpNormal, TypeAniRun::fallJumper);
}

// Goes by the clip last started, not by the hero's height: as long as a jump type is recorded, no
// second jump is allowed.
bool HeroController::CheckAniAllowJump() const {
    return !Between(mesAniRunNow, TypeAniRun::jumpNormal, TypeAniRun::jumpSkisMagnetPower) && !InFlight();
}

// Unlike a jump, this is allowed in the middle of a jump clip; only flight forbids it.
bool HeroController::CheckAniAllowDown() const {
    return !InFlight();
}

bool HeroController::CheckAniAllowSkis() const {
    return !Modules.useSkis && !InFlight();
}

// The pointer refers to a member string, so nothing is copied; null means the mode has no run
// clip, and PlayRunClip then leaves the current one going.
const std::string* HeroController::RunClipOf(TypeAniRun mode) const {
    switch (mode) {
    case TypeAniRun::runNormal:
        return &aniRunNormal;
    case TypeAniRun::runMagnet:
        return &aniRunMagnet;
    case TypeAniRun::runSkis:
        return &aniRunSkis;
    case TypeAniRun::runSkisMagnet:
        return &aniRunSkisMagnet;
    case TypeAniRun::runRocket:
        return &aniRunRocket;
    case TypeAniRun::runRocketMagnet:
        return &aniRunRocketMagnet;
    case TypeAniRun::runCable:
        return &aniRunCable;
    case TypeAniRun::runCableMagnet:
        return &aniRunCableMagnet;
    case TypeAniRun::runJumper:
        return &aniRunJumper;
    default:
        return nullptr;
    }
}

void HeroController::PlayRunClip(TypeAniRun mode) {
    if (const std::string* clip = RunClipOf(mode))
        CallAniNew(*clip, mode, true, 1.0f, Modules.moreSpeedAni, Modules.maxSpeedAni);
}

void HeroController::PlayMoveClip(bool left) {
    // The eight families in the order of the run modes runNormal..runCableMagnet.
    const int family = static_cast<int>(typeAniRun) - static_cast<int>(TypeAniRun::runNormal);
    if (family < 0 || family > 7) return; // trampoline and bonus road: no sideways clip
    // Relies on the left and right move types each being declared in the same order as the run
    // modes. For runSkis the family is 2, which gives the type two places after moveNormalLeft or
    // moveNormalRight.
    const auto type = static_cast<TypeAniRun>(
        static_cast<int>(left ? TypeAniRun::moveNormalLeft : TypeAniRun::moveNormalRight) + family);
    const std::string* single[] = {
        left ? &aniLeftNormal : &aniRightNormal, left ? &aniLeftMagnet : &aniRightMagnet,
        left ? &aniLeftSkis : &aniRightSkis,     left ? &aniLeftSkisMagnet : &aniRightSkisMagnet,
        left ? &aniLeftRocket : &aniRightRocket, left ? &aniLeftRocketMagnet : &aniRightRocketMagnet};
    // Only the first six families have a single clip, so the array must not be indexed past 5; the
    // two cable families pick from lists.
    if (family < 6)
        CallAniNew(*single[family], type, false, 0.75f);
    else if (family == 6)
        CallAniNewFrom(left ? aniLeftCable : aniRightCable, type, false, 0.75f);
    else
        CallAniNewFrom(left ? aniLeftCableMagnet : aniRightCableMagnet, type, false, 0.75f);
}

// The power jumps without a board loop at double speed; the rest play once at 1.75, so with
// numSpeedAni 1 a 0.7 s clip takes 0.4 s. Modes not listed, such as the rocket, keep their current
// clip.
void HeroController::PlayJumpClip() {
    const bool power = Modules.usePower;
    switch (typeAniRun) {
    case TypeAniRun::runNormal:
        if (power)
            CallAniNewFrom(aniJumpPower, TypeAniRun::jumpPower, true, 2.0f);
        else
            CallAniNewFrom(aniJumpNormal, TypeAniRun::jumpNormal, false, 1.75f);
        break;
    case TypeAniRun::runMagnet:
        if (power)
            CallAniNewFrom(aniJumpMagnetPower, TypeAniRun::jumpMagnetPower, true, 2.0f);
        else
            CallAniNewFrom(aniJumpMagnet, TypeAniRun::jumpMagnet, false, 1.75f);
        break;
    case TypeAniRun::runSkis:
        if (power)
            CallAniNewFrom(aniJumpSkisPower, TypeAniRun::jumpSkisPower, false, 1.75f);
        else
            CallAniNewFrom(aniJumpSkis, TypeAniRun::jumpSkis, false, 1.75f);
        break;
    case TypeAniRun::runSkisMagnet:
        if (power)
            CallAniNewFrom(aniJumpSkisMagnetPower, TypeAniRun::jumpSkisMagnetPower, false, 1.75f);
        else
            CallAniNewFrom(aniJumpSkisMagnet, TypeAniRun::jumpSkisMagnet, false, 1.75f);
        break;
    default:
        break;
    }
}

// Chosen by run mode alone: usePower makes no difference here, unlike in a jump.
void HeroController::PlayDownClip() {
    switch (typeAniRun) {
    case TypeAniRun::runNormal:
        CallAniNewFrom(aniDownNormal, TypeAniRun::downNormal, false);
        break;
    case TypeAniRun::runMagnet:
        CallAniNewFrom(aniDownMagnet, TypeAniRun::downMagnet, false);
        break;
    case TypeAniRun::runSkis:
        CallAniNewFrom(aniDownSkis, TypeAniRun::downSkis, false);
        break;
    case TypeAniRun::runSkisMagnet:
        CallAniNewFrom(aniDownSkisMagnet, TypeAniRun::downSkisMagnet, false);
        break;
    default:
        break;
    }
}

void HeroController::PlayFallClip() {
    switch (typeAniRun) {
    case TypeAniRun::runNormal:
        CallAniNew(aniFallNormal, TypeAniRun::fallNormal, false);
        break;
    case TypeAniRun::runMagnet:
        CallAniNew(aniFallMagnet, TypeAniRun::fallMagnet, false);
        break;
    case TypeAniRun::runSkis:
        CallAniNew(aniFallSkis, TypeAniRun::fallSkis, false);
        break;
    case TypeAniRun::runSkisMagnet:
        CallAniNew(aniFallSkisMagnet, TypeAniRun::fallSkisMagnet, false);
        break;
    default:
        break;
    }
}

// Has to be called again and again during the run, as it only looks whether the current clip has
// ended and then takes the next step for the game state.
void HeroController::ReturnRunBasic() {
    switch (Modules.statusGame) {
    case StatusGame::flyScene:
        if (mesAniRunNow == TypeAniRun::balloonUp && ClipFinished()) {
            // The new type takes the hero out of balloonUp, so this branch does not match again on
            // the next call.
            CallAniNew(aniDriver, TypeAniRun::balloonDriver, true, 1.0f, 0.0f, Modules.maxSpeedAni);
            FlyBalloon();
        } else if (mesAniRunNow == TypeAniRun::balloonDown && ClipFinished()) {
            SetReturnRunBasic(true);
            Modules.SetStatusGame(StatusGame::play);
        }
        break;
    case StatusGame::over:
        if (statusHero == StatusHero::fallB && ClipFinished()) ShowPanelCrack();
        break;
    case StatusGame::play:
        // Brings one-shot clips such as a sideways move back to running. Run clips are skipped,
        // and SetReturnRunBasic turns down jumps and falls.
        if (!CheckAniRunBasic() && ClipFinished()) SetReturnRunBasic(true);
        break;
    default:
        break;
    }
}

void HeroController::SetReturnRunBasic(bool autoReturn) {
    // When ResetDown answers true, the return ends here and neither clip nor status is changed
    // below.
    if (ResetDown(true, true)) return;
    if (overBonusRoad) return;
    if (autoReturn && !CheckAniAllowReturnRun()) return;
    // Taken from typeAniRun, the mode he runs in, whereas mesAniRunNow is the clip playing now;
    // the two differ during a jump or a move.
    const bool onBoard = typeAniRun == TypeAniRun::runSkis || typeAniRun == TypeAniRun::runSkisMagnet;
    // Has to be tested before PlayRunClip, which overwrites mesAniRunNow. This way out also ends
    // the slowdown, and it leaves skisHide and RunMoreMove alone.
    if (mesAniRunNow == TypeAniRun::callSkis) {
        if (onBoard) PlayRunClip(typeAniRun);
        EndSlowDown();
        statusHero = StatusHero::run;
        return;
    }
    PlayRunClip(typeAniRun);
    if (onBoard && skisHide) skisHide->SetActive(true);
    statusHero = StatusHero::run;
    RunMoreMove();
}

} // namespace zarnivo
