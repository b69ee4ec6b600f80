#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "ui/TextLoading.h"

namespace zarnivo {

// The tip line of the loading screen: one of the game's tips in the player's language,
// the next one every `timeTip` seconds. Each boot starts one tip further on (by the boot
// counter the save keeps), so a player who starts the game often does not read the same
// line every time. It only reads the save.
//
// The loading screen comes before the save is loaded, so the tip (and the "Loading"
// label beside it, when it is given) takes the language the interface is about to come
// up in: the player's saved choice, or the device's language while none has been made.
class LoadingTips final : public Component {
    ZARNIVO_COMPONENT(LoadingTips)
public:
    Ref<Text> textTip;
    Ref<TextLoading> textLoading;
    float timeTip = 2.5f;
    int indexTip = 0;

    static void describe(Fields<LoadingTips>& f) {
        f.field("textTip", &LoadingTips::textTip);
        f.field("textLoading", &LoadingTips::textLoading);
        f.field("timeTip", &LoadingTips::timeTip);
        f.field("indexTip", &LoadingTips::indexTip);
    }

    // Shows tip `index` (taken round the list).
    void ShowTip(int index);
    // The language index the boot will pick, read from the save without changing it.
    static int BootLanguage();

protected:
    void Start() override;
    void Update() override;

private:
    float shown_ = 0.0f;
    int language_ = 0;
};

} // namespace zarnivo
