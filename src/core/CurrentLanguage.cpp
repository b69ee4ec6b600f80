/*
 * Picks a list's text by the language index in Modules.
 */
#include "core/CurrentLanguage.h"

#include "core/Modules.h"

namespace zarnivo {

const std::string& InLanguage(const TextList& list) {
    return AllLanguages::Text(list, Modules.indexLanguage);
}

} // namespace zarnivo
