#pragma once

#include <string>

namespace zarnivo {

// The game's data folder: the one given on the command line; else the one installed with
// the program (<bin>/../share/zarnivo, so a moved or unpacked install keeps working); else
// a `data` folder beside the program (a build folder links the source tree's there); else
// the install location this build was configured with.
std::string FindDataDir(const std::string& given);

} // namespace zarnivo
