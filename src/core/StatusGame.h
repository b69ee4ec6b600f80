#pragma once

namespace zarnivo {

// Phase of the game. Movement, spawning and scoring act only in `play` (and in `flyScene` and
// `bonusEffect` where the hero and track say so); `pause` is never assigned, since pausing
// stops the clock instead, and everything treats it as not playing.
enum class StatusGame { menu, start, play, pause, flyScene, over, bonusEffect, stop };

// The value's name as written in code ("menu", "flyScene", ...), for the trace and the state dump.
const char* ToString(StatusGame status);

} // namespace zarnivo
