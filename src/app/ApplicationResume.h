#pragma once

namespace zarnivo {

class Scene;

// The game comes back to the front (its window regains the focus or is restored after it
// went to the background): every active component in the scene that has a routine
// "OnApplicationResume" runs it, as a phone tells a game it is resumed.
void SendApplicationResume(Scene& scene);

} // namespace zarnivo
