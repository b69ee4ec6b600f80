/*
 * Fills a dialog's three labels in the current language and closes the dialog, by animation where
 * it can. It keeps no state: the dialogs pass in their own labels and object.
 */
#include "social/FacebookDialog.h"

#include "core/Modules.h"
#include "engine/animation/Animator.h"

namespace zarnivo {
namespace {

void Put(const Ref<Text>& label, const TextList& list, const std::string& font) {
    // A label that isn't set is skipped, and the others still get their texts.
    Text* text = label.get();
    if (!text) return;
    text->text = AllLanguages::Text(list, Modules.indexLanguage);
    // An empty font name keeps the font the label already has.
    if (!font.empty()) text->font = font;
}

} // namespace

void FacebookDialog::Fill(const Ref<Text>& title, const TextList& titleList, const Ref<Text>& note,
                          const TextList& noteList, const Ref<Text>& button, const TextList& buttonList) {
    const std::string& fontA = AllLanguages::FontA(Modules.indexLanguage);
    Put(title, titleList, fontA);
    Put(note, noteList, AllLanguages::FontB(Modules.indexLanguage));
    Put(button, buttonList, fontA);
}

void FacebookDialog::Close(GameObject& dialog) {
    Animator* animator = dialog.GetComponent<Animator>();
    // A trigger on a disabled animator would not play the closing animation, so the dialog would
    // stay open.
    if (animator && animator->isActiveAndEnabled())
        animator->SetTrigger("TriClose");
    else
        dialog.SetActive(false);
    Modules.PlayAudioClipFree(Modules.audioButton);
}

} // namespace zarnivo
