#pragma once

#include <string>

namespace zarnivo {

class ModulesState;

// The game state record as one line of JSON, fields by their names in the record.
std::string StateRecordJson(ModulesState& state);

} // namespace zarnivo
