/*
 * Animates the loading label through an UpdateText call that schedules its own successor.
 */
#include "ui/TextLoading.h"

#include "core/CurrentLanguage.h"
#include "core/Modules.h"
#include "engine/ui/Text.h"
#include "text/AllLanguages.h"

namespace zarnivo {

void TextLoading::Start() {
    if (callStartOnStart) CallStart();
}

void TextLoading::CallStart() {
    originText = InLanguage(AllLanguages::topLoading);
    // Drops a step still pending from an earlier start; otherwise two chains would each reschedule
    // themselves and the dots would advance too fast.
    CancelInvoke("UpdateText");
    numDots = 0;
    Invoke("UpdateText", 0.25f);
}

void TextLoading::UpdateText() {
    numDots = (numDots + 1) % 4;
    if (Text* label = textLoading.get())
        label->text = originText + std::string(static_cast<std::size_t>(numDots), '.');
    Invoke("UpdateText", 1.0f);
}

} // namespace zarnivo
