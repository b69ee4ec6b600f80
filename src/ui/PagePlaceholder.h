#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

#include <string>

namespace zarnivo {

// A page or dialog whose own screen comes later: it shows its title in the current
// language and offers one way back. A page returns to the main screen (resetting it when
// a run has just ended there); a dialog closes with its animation.
//
// On a page it sits on the child "MainCamera" and starts with CallStart; on a dialog it
// sits on the dialog itself, fills it with StartShowMessage and answers the dialog
// animation's events (PlayAudioShow as it opens, DeactiveBox when it has closed).
class PagePlaceholder final : public Component {
    ZARNIVO_COMPONENT(PagePlaceholder)
public:
    // Name of the title's text list ("menuShop", ...); a name the tables lack leaves the title as it is.
    std::string titleList;
    Ref<Text> textTitle;
    // The page or dialog that is shown and hidden.
    Ref<GameObject> container;
    bool isDialog = false;

    static void describe(Fields<PagePlaceholder>& f) {
        f.field("titleList", &PagePlaceholder::titleList);
        f.field("textTitle", &PagePlaceholder::textTitle);
        f.field("container", &PagePlaceholder::container);
        f.field("isDialog", &PagePlaceholder::isDialog);
        f.routine("CallStart", &PagePlaceholder::CallStart);
        f.routine("StartShowMessage", &PagePlaceholder::StartShowMessage);
        f.routine("ButtonBack", &PagePlaceholder::ButtonBack);
        f.routine("DeactiveBox", &PagePlaceholder::DeactiveBox);
        f.routine("PlayAudioShow", &PagePlaceholder::PlayAudioShow);
    }

    void CallStart();
    void StartShowMessage() { CallStart(); }
    void ButtonBack();
    void DeactiveBox();
    void PlayAudioShow();
};

} // namespace zarnivo
