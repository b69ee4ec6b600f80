#pragma once

#include <glm/vec2.hpp>
#include <iosfwd>
#include <string>
#include <vector>

namespace zarnivo {

class Scene;

// Timed player input for headless runs, one command per line:
//
//   1.25 swipe left|right|up|down     a finger drawn from the screen centre
//   2.00 tap                          down and up at the centre
//   2.10 doubletap                    two quick taps at the centre
//   3.0 back                          the back key
//   4.00 down X Y / move X Y / up X Y a raw touch in screen pixels (origin lower left)
//   5.0 button RoutineName            presses the button that calls that routine
//
// Times are simulated seconds, in ascending order; blank lines and lines starting with
// '#' are skipped. A gesture spreads its touches over consecutive frames, as a finger
// would, and commands play one after another: one that falls due while an earlier
// gesture is still under way waits for it. The autoplay bot feeds its own commands
// through the same player, so it plays with exactly what a script can do.
class InputScript {
public:
    enum class Kind { swipe, tap, doubleTap, back, down, move, up, button };
    enum class Direction { left, right, up, down };

    struct Command {
        double time = 0.0;
        Kind kind = Kind::tap;
        Direction direction = Direction::left; // swipes
        glm::vec2 position{0.0f};              // raw touches
        glm::vec2 offset{0.0f};                // gestures start this far from the screen centre
        std::string routine;                   // button presses
        int line = 0;                          // where it was written; 0 for the bot's own
    };

    // Reads a whole script. On a bad line answers false with "NAME:LINE: what is wrong".
    static bool Parse(std::istream& in, const std::string& sourceName, std::vector<Command>& commands,
                      std::string& error);
    // Reads the script file into this player.
    bool Load(const std::string& path, std::string& error);

    // Adds one command after the ones already given.
    void Add(Command command);

    // Once per frame, before Input::BeginFrame: starts the commands due at `now` and queues
    // this frame's part of the running gesture.
    void Feed(Scene& scene, double now);

    // No command waits and no gesture is under way.
    bool idle() const { return next_ >= commands_.size() && nextStep_ >= steps_.size(); }

    // Presses the first active, interactable button whose click calls `routine`; failing
    // that, calls the routine on the first active component that has one. False when
    // nothing in the scene answers to it.
    static bool PressButton(Scene& scene, const std::string& routine);

private:
    // What one frame of a command does.
    struct Step {
        enum class Action { touchDown, touchMove, touchUp, back, button } action;
        glm::vec2 position{0.0f};
        std::string routine;
        int line = 0;
    };
    void Expand(Command& command); // takes the button's routine name from it
    void Play(Scene& scene, const Step& step);

    // Both lists are emptied once all of them have started, keeping their room, so that
    // playing a long run allocates nothing once they have grown.
    std::vector<Command> commands_;
    std::size_t next_ = 0;
    std::vector<Step> steps_;
    std::size_t nextStep_ = 0;
};

} // namespace zarnivo
