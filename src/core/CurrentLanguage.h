#pragma once

#include "text/AllLanguages.h"

#include <string>

namespace zarnivo {

// The list's entry in the player's interface language (the record's `indexLanguage`).
const std::string& InLanguage(const TextList& list);

} // namespace zarnivo
