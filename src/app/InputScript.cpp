/*
 * Turns timed text commands into input, one small step per frame. Parse checks a whole script and
 * Load appends its commands to the waiting list; Feed then moves the commands that are due through
 * Expand into a queue of steps, and hands one step per call to Play. Play queues a touch or the
 * back key with Input, or goes through PressButton to act on the scene directly. Both lists are
 * read strictly from the front, so commands must be added in the order they should start.
 */
#include "app/InputScript.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zarnivo {

namespace {

// A finite decimal number, the whole word.
bool ReadNumber(const std::string& word, double& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    // strtod stops at the first character it cannot use, so "1.5s" leaves end short of the word's
    // end and is refused. The isfinite test also turns away "inf", "nan" and a number too large
    // for a double, such as 1e999.
    return end == word.c_str() + word.size() && std::isfinite(value);
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// How far a swipe travels: 40 % of the screen along its axis, over three frames.
constexpr float kSwipeReach = 0.4f;
constexpr int kSwipeMoves = 3;

// Walks depth first, a parent before its children, and skips the whole subtree of an inactive
// object. The walk stops as soon as visit answers true, and that true is passed up to the caller.
template <class F> bool VisitActive(GameObject& object, F&& visit) {
    if (!object.activeInHierarchy()) return false;
    if (visit(object)) return true;
    for (GameObject* child : object.children())
        if (VisitActive(*child, visit)) return true;
    return false;
}

} // namespace

bool InputScript::Parse(std::istream& in, const std::string& sourceName, std::vector<Command>& commands,
                        std::string& error) {
    // Commands collect here and reach the caller's list only after the last line has passed, so a
    // bad line leaves that list as it was.
    std::vector<Command> read;
    std::string text;
    int lineNumber = 0;
    double previous = 0.0;
    while (std::getline(in, text)) {
        ++lineNumber;
        // Editors may start the file with a byte-order mark and end lines with a carriage
        // return; neither is part of a command, and neither should hide in a message.
        if (lineNumber == 1 && text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
        if (!text.empty() && text.back() == '\r') text.pop_back();
        const std::vector<std::string> words = Words(text);
        // The empty test must come first, since a blank line has no words[0]. Only a leading '#'
        // makes a comment: in "2.0 tap # go" the '#' counts as a surplus word and the line is
        // refused.
        if (words.empty() || words[0][0] == '#') continue;
        const auto fail = [&](const std::string& what) {
            error = sourceName + ":" + std::to_string(lineNumber) + ": " + what + " (\"" + text + "\")";
            return false;
        };
        Command c;
        c.line = lineNumber;
        if (!ReadNumber(words[0], c.time) || c.time < 0.0)
            return fail("expected a time in seconds, got \"" + words[0] + "\"");
        // Equal times are allowed, and such commands play in the order they are written.
        if (c.time < previous) return fail("time " + words[0] + " is before the line above it");
        if (words.size() < 2) return fail("expected a command after the time");
        const std::string& name = words[1];
        // Counts every word of the line, the time and the command name included: 2 for "2.00 tap",
        // 3 for "1.25 swipe left", 4 for "4.00 down 10 20".
        std::size_t expected = 2;
        if (name == "swipe") {
            c.kind = Kind::swipe;
            expected = 3;
            const std::string dir = words.size() > 2 ? words[2] : "";
            if (dir == "left")
                c.direction = Direction::left;
            else if (dir == "right")
                c.direction = Direction::right;
            else if (dir == "up")
                c.direction = Direction::up;
            else if (dir == "down")
                c.direction = Direction::down;
            else
                return fail("swipe needs left, right, up or down");
        } else if (name == "tap") {
            c.kind = Kind::tap;
        } else if (name == "doubletap") {
            c.kind = Kind::doubleTap;
        } else if (name == "back") {
            c.kind = Kind::back;
        } else if (name == "down" || name == "move" || name == "up") {
            c.kind = name == "down" ? Kind::down : name == "move" ? Kind::move : Kind::up;
            expected = 4;
            double x = 0.0, y = 0.0;
            if (words.size() < 4 || !ReadNumber(words[2], x) || !ReadNumber(words[3], y))
                return fail(name + " needs the touch's X and Y in screen pixels");
            c.position = {static_cast<float>(x), static_cast<float>(y)};
        } else if (name == "button") {
            c.kind = Kind::button;
            expected = 3;
            if (words.size() < 3) return fail("button needs the name of the routine it calls");
            c.routine = words[2];
        } else {
            return fail("unknown command \"" + name + "\"");
        }
        // Each branch has already made sure there are enough words, so only surplus ones are left
        // to catch; words[expected] is the first of them.
        if (words.size() > expected) return fail("unexpected \"" + words[expected] + "\" after " + name);
        previous = c.time;
        read.push_back(std::move(c));
    }
    commands = std::move(read);
    return true;
}

bool InputScript::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the input script " + path;
        return false;
    }
    std::vector<Command> read;
    if (!Parse(in, path, read, error)) return false;
    // Reached only when the whole file parsed, so a faulty script adds no commands at all.
    // Commands already waiting stay ahead of these.
    for (Command& c : read) Add(std::move(c));
    return true;
}

// Nothing is sorted here. Feed looks only at the front command, so one timed 1.0 that is added
// behind one timed 5.0 does not start before 5.0.
void InputScript::Add(Command command) {
    commands_.push_back(std::move(command));
}

// Appends the steps of one command to the queue. Positions are worked out from the screen size at
// this moment, so a resize during a gesture does not move its remaining touches.
void InputScript::Expand(Command& c) {
    const glm::vec2 screen = Input::ScreenSize();
    const glm::vec2 centre = screen * 0.5f + c.offset;
    const auto touch = [&](Step::Action action, glm::vec2 at) { steps_.push_back({action, at, {}, c.line}); };
    switch (c.kind) {
    case Kind::swipe: {
        glm::vec2 reach{0.0f};
        switch (c.direction) {
        case Direction::left:
            reach.x = -kSwipeReach * screen.x;
            break;
        case Direction::right:
            reach.x = kSwipeReach * screen.x;
            break;
        case Direction::up: // y grows upward on the screen
            reach.y = kSwipeReach * screen.y;
            break;
        case Direction::down:
            reach.y = -kSwipeReach * screen.y;
            break;
        }
        touch(Step::Action::touchDown, centre);
        // On a screen 1000 pixels wide, a left swipe without offset goes down at x = 500, moves to
        // about 367, 233 and 100, and lifts at 100. With the down and the up that makes five
        // steps, hence five frames.
        for (int i = 1; i <= kSwipeMoves; ++i)
            touch(Step::Action::touchMove, centre + reach * (static_cast<float>(i) / kSwipeMoves));
        touch(Step::Action::touchUp, centre + reach);
        break;
    }
    // Queues the first down and up, then falls through to the tap for the second pair: four steps
    // in all.
    case Kind::doubleTap:
        touch(Step::Action::touchDown, centre);
        touch(Step::Action::touchUp, centre);
        [[fallthrough]];
    case Kind::tap:
        touch(Step::Action::touchDown, centre);
        touch(Step::Action::touchUp, centre);
        break;
    case Kind::down:
        touch(Step::Action::touchDown, c.position);
        break;
    case Kind::move:
        touch(Step::Action::touchMove, c.position);
        break;
    case Kind::up:
        touch(Step::Action::touchUp, c.position);
        break;
    case Kind::back:
        steps_.push_back({Step::Action::back, {}, {}, c.line});
        break;
    case Kind::button:
        // The name is moved out of the command, which is fine because Feed has already stepped
        // past it and does not read it again.
        steps_.push_back({Step::Action::button, {}, std::move(c.routine), c.line});
        break;
    }
}

void InputScript::Play(Scene& scene, const Step& step) {
    switch (step.action) {
    case Step::Action::touchDown:
        Input::QueueTouch(Input::TouchPhase::began, step.position);
        break;
    case Step::Action::touchMove:
        Input::QueueTouch(Input::TouchPhase::moved, step.position);
        break;
    case Step::Action::touchUp:
        Input::QueueTouch(Input::TouchPhase::ended, step.position);
        break;
    case Step::Action::back:
        Input::PressBack();
        break;
    case Step::Action::button:
        // A script's own line that finds nothing is worth a word; the bot's guesses are not.
        if (!PressButton(scene, step.routine) && step.line > 0)
            std::fprintf(stderr, "zarnivo: input line %d: nothing on screen answers \"%s\"\n", step.line,
                         step.routine.c_str());
        break;
    }
}

// One call may start several commands but plays at most one step. If two taps are both due, their
// four steps are queued together and take this frame and the next three.
void InputScript::Feed(Scene& scene, double now) {
    // Times are written to the centisecond; a frame that lands a hair early still counts.
    constexpr double kSlack = 1e-6;
    while (next_ < commands_.size() && commands_[next_].time <= now + kSlack) Expand(commands_[next_++]);
    if (next_ == commands_.size() && next_ > 0) {
        // Everything has started: drop what was played so a long bot run stays small.
        commands_.clear();
        next_ = 0;
    }
    if (nextStep_ >= steps_.size()) return;
    // The step is taken out of the list before the list may be cleared below. The indices are also
    // settled before Play runs, as a button press can run game code.
    const Step step = std::move(steps_[nextStep_++]);
    if (nextStep_ == steps_.size()) {
        steps_.clear();
        nextStep_ = 0;
    }
    Play(scene, step);
}

// Searches in two passes: every root is tried for a matching button before any component is called
// directly, so a button under the last root wins over a component under the first. Within a pass,
// root order and then depth-first order decide.
bool InputScript::PressButton(Scene& scene, const std::string& routine) {
    // A press ends the search at once, so the scene's own list can be walked.
    const std::vector<GameObject*>& roots = scene.roots();
    for (GameObject* root : roots) {
        Button* found = nullptr;
        VisitActive(*root, [&](GameObject& o) {
            for (const auto& c : o.components()) {
                auto* button = dynamic_cast<Button*>(c.get());
                if (!button || !button->isActiveAndEnabled() || !button->interactable) continue;
                if (std::find(button->onClickRoutines.begin(), button->onClickRoutines.end(), routine) !=
                    button->onClickRoutines.end()) {
                    found = button;
                    return true;
                }
            }
            return false;
        });
        // The click waits until the walk has returned, so changes it makes to the objects cannot
        // upset the loops over children and components. Returning straight after it keeps the root
        // list from being read again.
        if (found) {
            found->Click();
            return true;
        }
    }
    for (GameObject* root : roots) {
        Component* found = nullptr;
        VisitActive(*root, [&](GameObject& o) {
            for (const auto& c : o.components())
                if (c->isActiveAndEnabled() && c->type().FindRoutine(routine)) {
                    found = c.get();
                    return true;
                }
            return false;
        });
        // The first component that has the routine settles the answer, whatever CallRoutine
        // returns; later ones are not tried.
        if (found) return found->CallRoutine(routine);
    }
    return false;
}

} // namespace zarnivo
