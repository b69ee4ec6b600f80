/*
 * Finds the item setup for a body code; the first match wins, null means none, and the pointer
 * refers to an element of setupItem.
 */
#include "economy/ItemAddHero.h"

namespace zarnivo {

const SetupItemBody* ItemAddHero::FindSetup(const std::string& codeBody) const {
    for (const SetupItemBody& setup : setupItem)
        if (setup.codeBody == codeBody) return &setup;
    return nullptr;
}

} // namespace zarnivo
