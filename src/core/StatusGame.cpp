/*
 * Maps each game phase to a fixed string literal, so callers may keep the pointer.
 */
#include "core/StatusGame.h"

namespace zarnivo {

const char* ToString(StatusGame status) {
    switch (status) {
    case StatusGame::menu:
        return "menu";
    case StatusGame::start:
        return "start";
    case StatusGame::play:
        return "play";
    case StatusGame::pause:
        return "pause";
    case StatusGame::flyScene:
        return "flyScene";
    case StatusGame::over:
        return "over";
    case StatusGame::bonusEffect:
        return "bonusEffect";
    case StatusGame::stop:
        return "stop";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "unknown";
}

} // namespace zarnivo
