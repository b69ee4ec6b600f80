#pragma once

#include <string>

namespace zarnivo {

// The game's data folder: the one given on the command line; else the one installed with
// the program (<bin>/../share/zarnivo, so a moved or unpacked install keeps working); else
// the one this build was configured with (the source tree's data/ unless set otherwise).
std::string FindDataDir(const std::string& given);

} // namespace zarnivo
