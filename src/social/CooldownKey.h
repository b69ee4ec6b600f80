#pragma once

#include "social/CooldownDialog.h"

namespace zarnivo {

// The free-keys dialog: one key for a rewarded video, once per cooldown.
class CooldownKey final : public CooldownDialog {
    ZARNIVO_COMPONENT(CooldownKey)
public:
    CooldownKey();
    static void describe(Fields<CooldownKey>& f) { DescribeCooldown(f); }
};

} // namespace zarnivo
