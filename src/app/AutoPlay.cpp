#include "app/AutoPlay.h"

#include "core/Modules.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "hero/HeroController.h"
#include "world/BarrierController.h"
#include "world/BarrierInformation.h"
#include "world/ItemInformation.h"
#include "world/TerrainController.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zarnivo {

namespace {

constexpr float kLaneWidth = 5.0f;
constexpr float kHalfHero = 0.5f; // half the hero's box, across and along the track
constexpr float kNever = std::numeric_limits<float>::infinity();

// What an obstacle asks of a hero running into it.
enum class Need { clear, jump, roll, block };

Need NeedFor(const AutoPlay::Obstacle& o) {
    if (o.walkable || o.bottom >= 2.1f) return Need::clear; // road, or above his head
    // Puddles and cones trip him and let the chaser close in, however flat they are.
    if (o.typeBarrier == TypeBarrier::slowSpeed) return o.top <= 2.3f ? Need::jump : Need::block;
    if (o.top <= 0.3f) return Need::clear;
    if (o.top <= 2.3f) return Need::jump;    // barriers, fences, cones and puddles
    if (o.bottom >= 1.2f) return Need::roll; // a rolling hero is one unit tall
    return Need::block;
}

// Seconds until the obstacle's front reaches the hero's.
float Arrival(const AutoPlay::Obstacle& o) {
    return std::max(0.0f, o.nearZ - kHalfHero) / std::max(o.closing, 1.0f);
}

bool NotPassed(const AutoPlay::Obstacle& o) {
    return o.farZ > -kHalfHero;
}

// The first obstacle in the lane that asks something of the hero.
const AutoPlay::Obstacle* FirstThreat(const AutoPlay::View& v, int lane) {
    for (const auto& o : v.obstacles)
        if (o.lane == lane && NotPassed(o) && NeedFor(o) != Need::clear) return &o;
    return nullptr;
}

// Seconds until the lane is shut by something he can neither jump nor roll under.
float TimeToBlock(const AutoPlay::View& v, int lane) {
    for (const auto& o : v.obstacles)
        if (o.lane == lane && NotPassed(o) && NeedFor(o) == Need::block) return Arrival(o);
    return kNever;
}

// Nothing stands beside the hero in that lane, or will by the time he is across.
bool SafeToEnter(const AutoPlay::View& v, int lane) {
    if (lane < -1 || lane > 1) return false;
    for (const auto& o : v.obstacles) {
        if (o.lane != lane || !NotPassed(o)) continue;
        // Ground he could run on from the front still stops him from the side.
        const bool inTheWay = o.top > 0.6f && o.bottom < 2.0f;
        if (inTheWay && o.nearZ < o.closing * 0.35f + 1.0f) return false;
    }
    return true;
}

// The pickups worth a lane change: power-ups, stocks and boxes. Not the balloon or the
// trampoline, which throw him somewhere he did not look.
bool IsPowerUp(TypeItems kind) {
    switch (kind) {
    case TypeItems::key:
    case TypeItems::sneaker:
    case TypeItems::magnet:
    case TypeItems::jetpack:
    case TypeItems::xpoint:
    case TypeItems::hoverboard:
    case TypeItems::scoreBooster:
    case TypeItems::headStart:
    case TypeItems::mysteryBox:
    case TypeItems::hoverbike:
        return true;
    default:
        return false;
    }
}

// Nearest first, the lanes' order kept among equals. By insertion, in place: std::stable_sort
// takes a scratch buffer from the heap on every call, and the view holds a few dozen at most.
void StableSortByNearZ(std::vector<AutoPlay::Obstacle>& obstacles) {
    for (std::size_t i = 1; i < obstacles.size(); ++i) {
        const AutoPlay::Obstacle o = obstacles[i];
        std::size_t j = i;
        for (; j > 0 && o.nearZ < obstacles[j - 1].nearZ; --j) obstacles[j] = obstacles[j - 1];
        obstacles[j] = o;
    }
}

} // namespace

float AutoPlay::LookAhead(float speed) {
    return std::clamp(speed * 1.6f + 8.0f, 20.0f, 90.0f);
}

void AutoPlay::Sense(Scene& scene, const HeroController& hero, const TerrainController* track, View& v) {
    {
        // A fresh view that keeps the lists' room.
        std::vector<Obstacle> obstacles = std::move(v.obstacles);
        std::vector<View::Pickup> pickups = std::move(v.pickups);
        v = View{};
        obstacles.clear();
        pickups.clear();
        v.obstacles = std::move(obstacles);
        v.pickups = std::move(pickups);
    }
    const glm::vec3 p = hero.transform().position();
    v.lane = std::clamp(hero.GetLaneNew(), -1, 1);
    v.changingLane = hero.IsMoving() || hero.IsBouncing();
    v.rolling = hero.IsDown();
    v.onGround = hero.IsOnGround() && !hero.IsJumping() && !hero.IsFalling();
    v.airborne = Modules.useRocket || Modules.useCable || Modules.useJumper ||
                 Modules.statusGame == StatusGame::flyScene;
    v.hoverboards = Modules.totalSkis;
    v.onHoverboard = Modules.useSkis;
    const float trackSpeed = track ? track->numEditSpeed : 23.0f;
    v.speed = trackSpeed * Modules.speedGame * Modules.speedAddMoreUse;

    PhysicsWorld* world = PhysicsWorld::Of(scene);
    if (!world) return;
    const std::uint32_t barriers = Layers::GetMask({"MCG-Barrier"});
    RaycastHit hit;
    v.ground = world->Raycast(p + glm::vec3(0.0f, 0.5f, 0.0f), {0.0f, -1.0f, 0.0f}, 60.0f,
                              Layers::GetMask({"MCG-Terrain", "MCG-Barrier"}), hit)
                   ? hit.point.y
                   : p.y;
    v.height = p.y - v.ground;

    const float ahead = LookAhead(v.speed);
    const glm::vec3 centre{0.0f, p.y, ahead * 0.5f};
    const float radius = glm::length(glm::vec3(kLaneWidth + 1.0f, 6.0f, ahead * 0.5f + 1.0f));
    const float fixedStep = scene.time().fixedDeltaTime > 0.0f ? scene.time().fixedDeltaTime : 0.02f;
    world->OverlapSphere(centre, radius, boxes_, barriers, false);
    for (const Ref<BoxCollider>& box : boxes_) {
        if (!box) continue;
        const Bounds b = box->bounds();
        if (b.max().z < -1.0f || b.min().z > ahead) continue;
        const auto* info = box->gameObject().GetComponent<BarrierInformation>();
        float closing = v.speed;
        if (info && info->parentBarrier)
            if (const auto* drive = info->parentBarrier->GetComponent<BarrierController>();
                drive && drive->startNow && drive->speedMove < 0.0f)
                closing += -drive->speedMove * Modules.speedGame / fixedStep;
        for (int lane = -1; lane <= 1; ++lane) {
            const float x = lane * kLaneWidth;
            if (b.min().x >= x + kHalfHero || b.max().x <= x - kHalfHero) continue;
            Obstacle o;
            o.lane = lane;
            o.nearZ = b.min().z;
            o.farZ = b.max().z;
            o.bottom = b.min().y - v.ground;
            o.top = b.max().y - v.ground;
            o.typeBarrier = info ? info->typeBarrier : TypeBarrier::normal;
            o.closing = closing;
            v.obstacles.push_back(o);
        }
    }
    std::sort(v.obstacles.begin(), v.obstacles.end(), [](const Obstacle& a, const Obstacle& b) {
        return a.lane != b.lane ? a.lane < b.lane : a.nearZ < b.nearZ;
    });
    // A ramp is a run of landable steps, each starting where the last ends, and what it
    // leads up onto is landable too; the same things met from the side are not.
    for (std::size_t i = 0; i < v.obstacles.size(); ++i) {
        Obstacle& o = v.obstacles[i];
        if (o.typeBarrier != TypeBarrier::neverFall) continue;
        if (o.top <= 0.6f) {
            o.walkable = true;
            continue;
        }
        for (std::size_t j = i; j-- > 0 && v.obstacles[j].lane == o.lane;)
            if (v.obstacles[j].walkable && v.obstacles[j].farZ >= o.nearZ - 1.0f) {
                o.walkable = true;
                break;
            }
    }
    StableSortByNearZ(v.obstacles);

    // Power-ups shown on the road ahead; a person goes for them when the way is clear.
    world->OverlapSphere(centre, radius, boxes_, PhysicsWorld::kAllLayers, true);
    for (const Ref<BoxCollider>& box : boxes_) {
        if (!box || !box->isTrigger || !box->gameObject().activeInHierarchy()) continue;
        const auto* item = box->gameObject().GetComponent<ItemInformation>();
        if (!item || !IsPowerUp(item->typeItem)) continue;
        const Bounds b = box->bounds();
        if (b.max().z < 0.0f || b.min().z > ahead || b.min().y - v.ground > 3.0f) continue;
        const float x = b.center.x;
        const int lane = static_cast<int>(std::lround(x / kLaneWidth));
        if (lane < -1 || lane > 1 || std::abs(x - lane * kLaneWidth) > 1.5f) continue;
        v.pickups.push_back({lane, b.min().z});
    }
    std::sort(v.pickups.begin(), v.pickups.end(),
              [](const View::Pickup& a, const View::Pickup& b) { return a.nearZ < b.nearZ; });
}

AutoPlay::Move AutoPlay::Decide(const View& v) {
    if (v.airborne) return Move::none;
    const Obstacle* threat = FirstThreat(v, v.lane);
    if (!threat && !v.changingLane)
        for (const auto& item : v.pickups) {
            // The nearest power-up one lane over, with nothing in that lane before it.
            // Only a lane with nothing to dodge as far as he can see, and a pickup close
            // enough that the lane is still clear when he gets there.
            if (std::abs(item.lane - v.lane) != 1 || !SafeToEnter(v, item.lane)) continue;
            if (FirstThreat(v, item.lane) || item.nearZ > v.speed * 1.5f) continue;
            return item.lane < v.lane ? Move::left : Move::right;
        }
    if (!threat) {
        for (const auto& item : v.pickups)
            if (item.lane == v.lane) return Move::none; // it is coming to him: stay
        // Nothing ahead: drift back to the middle, where both sides stay open.
        if (v.lane != 0 && !v.changingLane && SafeToEnter(v, 0) && !FirstThreat(v, 0))
            return v.lane > 0 ? Move::left : Move::right;
        return Move::none;
    }
    const float t = Arrival(*threat);
    switch (NeedFor(*threat)) {
    case Need::jump:
        return t <= 0.25f && v.onGround ? Move::jump : Move::none;
    case Need::roll:
        return t <= 0.35f && !v.rolling ? Move::roll : Move::none;
    case Need::clear:
    case Need::block:
        break;
    }
    if (!v.changingLane) {
        int best = v.lane;
        float bestTime = t + 0.25f;
        for (const int side : {0, -1, 1}) {
            const int lane = v.lane + side;
            if (side == 0 || !SafeToEnter(v, lane)) continue;
            float free = TimeToBlock(v, lane);
            // A lane that stays open long enough to cross leads on to the one beyond.
            if (free > 0.5f && lane + side >= -1 && lane + side <= 1)
                free = std::max(free, TimeToBlock(v, lane + side));
            if (free > bestTime) {
                best = lane;
                bestTime = free;
            }
        }
        if (best != v.lane) return t <= 1.2f ? (best < v.lane ? Move::left : Move::right) : Move::none;
    }
    // Boxed in. A parked van or bus can be jumped onto; one driving at him cannot.
    const bool parked = threat->closing <= v.speed + 0.5f;
    if (parked && threat->top <= 4.2f) return t <= 0.4f && v.onGround ? Move::jump : Move::none;
    if (v.hoverboards > 0 && !v.onHoverboard && t <= 0.6f) return Move::hoverboard;
    return Move::none;
}

AutoPlay::Move AutoPlay::GuideMove(int stepGuide) {
    switch (stepGuide) {
    case 0:
        return Move::left;
    case 1:
        return Move::right;
    case 2:
        return Move::jump;
    case 3:
        return Move::roll;
    case 4:
        return Move::hoverboard;
    default:
        return Move::none;
    }
}

TerrainController* AutoPlay::Track(Scene& scene, double now) {
    if (track_ || now < nextTrackSearch_) return track_.get();
    nextTrackSearch_ = now + 1.0; // the stream is made once per scene: look now and then
    track_ = scene.FindComponent<TerrainController>();
    return track_.get();
}

bool AutoPlay::Lapse(double now) {
    if (now < lapseUntil_) return true;
    if (now < nextLapseRoll_) return false;
    nextLapseRoll_ = now + 0.25;
    // splitmix64: small, fast and the same on every platform.
    std::uint64_t z = (random_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    if (z % kLapseOdds != 0) return false;
    lapseUntil_ = now + kLapseSeconds;
    return true;
}

void AutoPlay::Swipe(InputScript::Direction direction, double now) {
    InputScript::Command c;
    c.time = now;
    c.kind = InputScript::Kind::swipe;
    c.direction = direction;
    // A finger put down where the last one was, straight after it, reads as a double tap:
    // start each swipe a little above or below the last one.
    const float step = Input::ScreenSize().y * 0.06f;
    c.offset = {0.0f, (swipes_++ % 2 == 0) ? step : -step};
    input_.Add(std::move(c));
}

void AutoPlay::Gesture(InputScript::Kind kind, double now, const char* routine) {
    InputScript::Command c;
    c.time = now;
    c.kind = kind;
    c.routine = routine;
    input_.Add(std::move(c));
}

void AutoPlay::Play(Scene& scene, double now) {
    GameObject* heroObject = Modules.mainCharacter.get();
    const auto* hero = heroObject ? heroObject->GetComponent<HeroController>() : nullptr;
    if (!hero) return;
    Move move = Move::none;
    if (Modules.gameGuide == "YES") {
        // The first run teaches the moves one by one on an empty street: do as it says,
        // at a reader's pace, and finish with the head-start button it points at.
        if (now < nextGuide_ || !hero->IsOnGround() || hero->IsMoving()) return;
        nextGuide_ = now + 1.0;
        move = GuideMove(Modules.stepGuide);
        if (move == Move::none && Modules.stepGuide == 5)
            Gesture(InputScript::Kind::button, now, "ClickButton");
    } else {
        if (Lapse(now)) return;
        Sense(scene, *hero, Track(scene, now), view_);
        move = Decide(view_);
    }
    switch (move) {
    case Move::none:
        break;
    case Move::left:
        Swipe(InputScript::Direction::left, now);
        break;
    case Move::right:
        Swipe(InputScript::Direction::right, now);
        break;
    case Move::jump:
        Swipe(InputScript::Direction::up, now);
        break;
    case Move::roll:
        Swipe(InputScript::Direction::down, now);
        break;
    case Move::hoverboard:
        Gesture(InputScript::Kind::doubleTap, now);
        break;
    }
}

void AutoPlay::Menus(Scene& scene, double now) {
    const auto shown = [](const Ref<GameObject>& o) { return o && o->activeInHierarchy(); };
    const bool paused = scene.time().timeScale <= 0.0f;
    // Out of a run: which screen is up, in the order they cover each other.
    const std::pair<const char*, const Ref<GameObject>*> screens[] = {
        {"saveMe", &Modules.mesSaveMeBox},      {"notEnoughKeys", &Modules.mesNotEnoughKey},
        {"bonusFirst", &Modules.bonusFirstBox}, {"highScore", &Modules.containHighScore},
        {"openBox", &Modules.containOpenBox},   {"achievement", &Modules.containAchievement},
        {"shop", &Modules.containShopItem},     {"heroes", &Modules.containHeroConstruct},
        {"mainGame", &Modules.containMainGame},
    };
    std::string_view top = "none";
    for (const auto& [name, ref] : screens)
        if (shown(*ref)) {
            top = name;
            break;
        }
    const Situation situation{Modules.statusGame, paused, top};
    if (situation != situation_) {
        situation_ = situation;
        tries_ = 0;
        nextTry_ = now + 0.5; // a moment to read the screen
    }
    if (top == "saveMe") {
        // Buy the continue once when the keys cover it; otherwise let the offer run out.
        const int price = Modules.ContinuePrice();
        if (Modules.totalKey >= price && paidContinue_ != Modules.timeSaveMe && now >= nextTry_) {
            paidContinue_ = Modules.timeSaveMe;
            Gesture(InputScript::Kind::button, now, "ButtonSaveMeClick");
        }
        return;
    }
    if (Modules.statusGame == StatusGame::start || Modules.statusGame == StatusGame::flyScene) return;
    // After a crash the run screen stays up until the offer to continue opens.
    if (Modules.statusGame == StatusGame::over && !paused && (top == "mainGame" || top == "none")) return;
    if (now < nextTry_) return;
    const bool second = tries_++ % 2 == 1;
    nextTry_ = now + 1.5;
    if (paused) {
        Gesture(InputScript::Kind::back, now); // the back key resumes through the countdown
    } else if (top == "notEnoughKeys") {
        Gesture(InputScript::Kind::button, now, "ButtonCancel");
    } else if (top == "bonusFirst") {
        Gesture(InputScript::Kind::button, now, "ButtonCloseBox");
    } else if (top == "highScore") {
        Gesture(second ? InputScript::Kind::button : InputScript::Kind::tap, now, "TapToContinue");
    } else if (top == "mainGame") {
        // The back key here would open the settings: tap to play, or press the play area.
        Gesture(second ? InputScript::Kind::button : InputScript::Kind::tap, now, "ClickPlayGame");
    } else {
        // Another page: the back key, a tap, or the page's own back button.
        switch ((tries_ - 1) % 3) {
        case 0:
            Gesture(InputScript::Kind::back, now);
            break;
        case 1:
            Gesture(InputScript::Kind::tap, now);
            break;
        default:
            Gesture(InputScript::Kind::button, now, "ButtonBack");
            break;
        }
    }
}

void AutoPlay::Frame(Scene& scene, double now) {
    if (input_.idle()) {
        const StatusGame status = Modules.statusGame;
        const bool running = scene.time().timeScale > 0.0f &&
                             (status == StatusGame::play || status == StatusGame::bonusEffect);
        if (running) {
            situation_ = {};
            paidContinue_ = -1;
            Play(scene, now);
        } else {
            Menus(scene, now);
        }
    }
    input_.Feed(scene, now);
}

} // namespace zarnivo
