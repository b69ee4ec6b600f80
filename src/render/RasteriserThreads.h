#pragma once

namespace zarnivo {

// Mesa's software renderer starts one rasteriser thread per core the process may use. On
// a machine of few cores that is too few: the game's own threads and the display server
// keep taking a core from one of them, and the whole picture waits for the part that
// thread holds. With four a core (measured on two cores: about 63 frames a second with two
// threads, 78 with four, 89 with eight) another thread takes up the work. Sets
// LP_NUM_THREADS to that unless the player set it; other drivers do not read it. Call at the
// start of main, before the GL driver or any other thread starts (setenv beside a thread
// that reads the environment is not safe).
void SetRasteriserThreads();

} // namespace zarnivo
