/*
 * Shows the sharing dialog, and its share button starts the menu's share before closing.
 */
#include "social/MessageShareFB.h"

#include "engine/GameObject.h"
#include "social/FacebookController.h"
#include "social/FacebookDialog.h"

namespace zarnivo {

void MessageShareFB::StartShowMessage() {
    FacebookDialog::Fill(textTitle, AllLanguages::menuShare, textNote, AllLanguages::menuNoteShare, textButton,
                         AllLanguages::menuButtonShare);
}

void MessageShareFB::ButtonShareClick() {
    // This is the global routine, not a member: it finds the controller and does nothing when
    // there is none.
    ClickShareFB();
    FacebookDialog::Close(gameObject());
}

void MessageShareFB::ButtonCloseClick() {
    FacebookDialog::Close(gameObject());
}

} // namespace zarnivo
