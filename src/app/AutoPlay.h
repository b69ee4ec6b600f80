#pragma once

#include "app/InputScript.h"
#include "core/StatusGame.h"
#include "engine/Ref.h"
#include "world/TypeBarrier.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zarnivo {

class BoxCollider;
class HeroController;
class Scene;
class TerrainController;

// A player for headless runs. It plays with the inputs a person has: swipes, taps and the
// double tap on the touch screen, the back key, and presses of the menus' buttons. In a
// run it reads the obstacles ahead in the three lanes, looking further the faster the
// track comes, and jumps, rolls or steps aside in time, taking out a hoverboard when a
// crash cannot be dodged; after a crash it buys the continue when the keys cover it and
// otherwise lets the offer lapse; on the results pages it taps or goes back until the
// menu shows, and starts the next run. Like a person it now and then looks away at the
// wrong moment; those lapses come from its own generator, seeded with the run's seed,
// and it reads no clock, so a seeded run plays the same every time.
class AutoPlay {
public:
    enum class Move { none, left, right, jump, roll, hoverboard };

    // Four times a second of play the bot may look away, one time in kLapseOdds, for
    // kLapseSeconds: about every three seconds it stops watching the road for two, which
    // ends a run every minute or so (continues included), as a person's attention would.
    static constexpr int kLapseOdds = 12;
    static constexpr double kLapseSeconds = 2.0;

    explicit AutoPlay(std::uint64_t seed = 1) : random_(seed) {}

    // What stands in a lane ahead, heights measured from the ground the hero runs on.
    struct Obstacle {
        int lane = 0;
        float nearZ = 0.0f, farZ = 0.0f;
        float bottom = 0.0f, top = 0.0f;
        TypeBarrier typeBarrier = TypeBarrier::normal;
        // Ground to run on: a ramp's steps and what they lead onto.
        bool walkable = false;
        // Units per second at which it comes toward the hero (the track's speed, more
        // for a vehicle driving at him).
        float closing = 0.0f;
    };

    // The run as the bot sees it in one frame.
    struct View {
        int lane = 0;
        float ground = 0.0f; // height of what the hero runs on
        float height = 0.0f; // the hero's feet above it
        bool onGround = true;
        bool changingLane = false;
        bool rolling = false;
        bool airborne = false; // a flight that carries him over everything
        float speed = 18.0f;   // the track, units per second
        int hoverboards = 0;
        bool onHoverboard = false;
        std::vector<Obstacle> obstacles; // every lane, nearest first
        // Power-ups on the road ahead within reach of a jump (not coins), nearest first.
        struct Pickup {
            int lane = 0;
            float nearZ = 0.0f;
        };
        std::vector<Pickup> pickups;
    };

    // Reads the obstacles ahead of the hero from the scene's physics world into `view`,
    // whose lists keep their room from one frame to the next.
    void Sense(Scene& scene, const HeroController& hero, const TerrainController* track, View& view);
    // The move to make now, if any.
    static Move Decide(const View& view);
    // What the first-run guide asks for at its step; none once only a button is left.
    static Move GuideMove(int stepGuide);

    // How far ahead the bot looks at a given track speed.
    static float LookAhead(float speed);

    // Once per frame, before Input::BeginFrame: looks at the game and queues its input.
    void Frame(Scene& scene, double now);

private:
    void Play(Scene& scene, double now);
    void Menus(Scene& scene, double now);
    void Swipe(InputScript::Direction direction, double now);
    void Gesture(InputScript::Kind kind, double now, const char* routine = "");
    TerrainController* Track(Scene& scene, double now);

    // True while the bot is looking away.
    bool Lapse(double now);

    InputScript input_;
    std::uint64_t random_;
    double lapseUntil_ = 0.0;
    double nextLapseRoll_ = 0.0;
    Ref<TerrainController> track_;
    double nextTrackSearch_ = 0.0;
    // The screen the bot last saw out of a run (none seen: an empty top), and when it next
    // tries to move on from it.
    struct Situation {
        StatusGame status = StatusGame::menu;
        bool paused = false;
        std::string_view top; // names from a table of literals
        bool operator==(const Situation&) const = default;
    };
    Situation situation_;
    double nextTry_ = 0.0;
    int tries_ = 0;
    int swipes_ = 0;
    double nextGuide_ = 0.0;
    // The continue the bot already asked for on the open save-me offer.
    int paidContinue_ = -1;
    // What one look at the road finds, kept so that a frame of play allocates nothing.
    View view_;
    std::vector<Ref<BoxCollider>> boxes_;
};

} // namespace zarnivo
