#pragma once

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "text/AllLanguages.h"

namespace zarnivo {

// What the share, invite and rate dialogs have in common: their three texts in the
// current language, and closing with the dialog's animation.
struct FacebookDialog {
    // Title and button in the language's first font, the note in its second.
    static void Fill(const Ref<Text>& title, const TextList& titleList, const Ref<Text>& note,
                     const TextList& noteList, const Ref<Text>& button, const TextList& buttonList);
    // "TriClose" on the dialog (its animation switches it off at the end) and the button
    // sound; a dialog without a running animator is switched off at once.
    static void Close(GameObject& dialog);
};

} // namespace zarnivo
