#pragma once

#include <string>
#include <variant>
#include <vector>

namespace zarnivo {

class ModulesState;

// How a saved value is written as text.
enum class SaveForm {
    integer,     // decimal, read without any check (ModulesState::IntParseFast)
    text,        // as it is
    codeList,    // codes joined by ";"
    rounded,     // a float kept as the nearest integer
    thousandths, // a float kept as integer thousandths, a leading "-" when negative
};

// When the boot reads the value (LoadDataSave): with the progress at the start, with the
// player settings, with the track position once the save version is checked, or never
// (written for the record only).
enum class SaveGroup { progress, settings, track, notRead };

// One checked save key: its text key, the record field it holds, its form and the text
// that stands for it when it is absent (an empty default reads as the empty text; none
// keeps what the record holds).
struct SaveKey {
    using Field = std::variant<int ModulesState::*, float ModulesState::*, std::string ModulesState::*,
                               std::vector<std::string> ModulesState::*>;
    const char* key;
    Field field;
    SaveForm form;
    const char* fallback;
    SaveGroup group;
};

// The checked keys whose value is one field, in the order the boot reads them.
const std::vector<SaveKey>& SaveKeys();

// Writes the field of that key from the record through the checked store.
void SaveValue(const ModulesState& state, const std::string& key);
// Reads every key of the group into the record; an absent or rejected value gives its default.
void LoadGroup(ModulesState& state, SaveGroup group);

} // namespace zarnivo
