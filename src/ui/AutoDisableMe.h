#pragma once

#include "engine/Component.h"
#include "engine/ui/Image.h"

namespace zarnivo {

// A placeholder that steps aside once the picture it stands in for has arrived (an avatar
// downloading, say): hides its object the first physics step `imageCheck` has a picture.
class AutoDisableMe final : public Component {
    ZARNIVO_COMPONENT(AutoDisableMe)
public:
    Ref<Image> imageCheck;

    static void describe(Fields<AutoDisableMe>& f) { f.field("imageCheck", &AutoDisableMe::imageCheck); }

protected:
    void FixedUpdate() override;
};

} // namespace zarnivo
