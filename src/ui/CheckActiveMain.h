#pragma once

#include "engine/Component.h"

namespace zarnivo {

// On the main screen's container: the track's tile pool is shown exactly while the main
// screen is, so an open page does not keep the whole city alive behind it.
class CheckActiveMain final : public Component {
    ZARNIVO_COMPONENT(CheckActiveMain)

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace zarnivo
