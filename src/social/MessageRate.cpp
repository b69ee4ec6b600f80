/*
 * Shows the rating dialog, and on the rate button opens the store page, records the click and
 * closes.
 */
#include "social/MessageRate.h"

#include "core/Modules.h"
#include "engine/GameObject.h"
#include "platform/Platform.h"
#include "social/FacebookDialog.h"

namespace zarnivo {

void MessageRate::StartShowMessage() {
    FacebookDialog::Fill(textTitle, AllLanguages::menuRate, textNote, AllLanguages::menuNoteRate, textButton,
                         AllLanguages::menuButtonRate);
}

void MessageRate::ButtonRateClick() {
    Platform& platform = Platform::Current();
    // Without a device no page opens, yet the click is still recorded and saved below.
    if (platform.device) platform.device->OpenURL(platform.settings.storePageUrl);
    Modules.clickRate = 1;
    Modules.SaveRateGame();
    FacebookDialog::Close(gameObject());
}

void MessageRate::ButtonCloseClick() {
    FacebookDialog::Close(gameObject());
}

} // namespace zarnivo
