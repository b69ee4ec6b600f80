#pragma once

#include "social/CooldownDialog.h"

namespace zarnivo {

// The free-hoverboard dialog: hoverboards for a rewarded video, once per cooldown.
class CooldownSkis final : public CooldownDialog {
    ZARNIVO_COMPONENT(CooldownSkis)
public:
    CooldownSkis();
    static void describe(Fields<CooldownSkis>& f) { DescribeCooldown(f); }
};

} // namespace zarnivo
