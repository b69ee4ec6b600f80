#pragma once

#include "engine/Component.h"

namespace zarnivo {

// The hooks a dialog's open and close animation calls by name: the close ends by switching
// the dialog off, the open starts with the dialog sound.
class DeactiveMessageBox final : public Component {
    ZARNIVO_COMPONENT(DeactiveMessageBox)
public:
    static void describe(Fields<DeactiveMessageBox>& f) {
        f.routine("DeactiveBox", &DeactiveMessageBox::DeactiveBox);
        f.routine("PlayAudioShow", &DeactiveMessageBox::PlayAudioShow);
    }

    void DeactiveBox();
    void PlayAudioShow();
};

} // namespace zarnivo
