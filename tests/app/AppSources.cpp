// The headless driver's pieces live with the game's main program; the test program builds
// its own copy of them here.
#include "app/AutoPlay.cpp"
#include "app/InputScript.cpp"
#include "app/RunSampler.cpp"
