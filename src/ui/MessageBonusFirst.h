#pragma once

#include "engine/Component.h"

namespace zarnivo {

// The one-time first bonus box, shown instead of the results the first time a run ends
// without a continue; closing it goes on to the results.
class MessageBonusFirst final : public Component {
    ZARNIVO_COMPONENT(MessageBonusFirst)
public:
    static void describe(Fields<MessageBonusFirst>& f) {
        f.routine("ButtonCloseBox", &MessageBonusFirst::ButtonCloseBox);
    }

    void ButtonCloseBox();
};

} // namespace zarnivo
