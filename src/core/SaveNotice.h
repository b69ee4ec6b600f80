#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

#include <string>

namespace zarnivo {

// The one line the menu shows when the player's progress is at risk: that it cannot be
// saved right now and why, or that the save found at launch could not be read and was set
// aside. It keeps its label up to date, and its object's backing shows only while the
// line is not empty.
class SaveNotice final : public Component {
    ZARNIVO_COMPONENT(SaveNotice)
public:
    // What the launch found, set by the boot (empty: nothing to tell).
    static inline std::string startNotice;

    Ref<Text> label;

    static void describe(Fields<SaveNotice>& f) { f.field("label", &SaveNotice::label); }

    // The line to show now: a save that fails comes first, as it costs progress still.
    static std::string Line();

protected:
    void Update() override;
};

} // namespace zarnivo
