#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace zarnivo {

// The number of the resume countdown. Its own animation (in real time, so it runs while
// the game is frozen) calls UpdateValueCount once a second; below 1 the run unfreezes,
// the countdown dialog closes and the number goes.
class UpdateCountTime final : public Component {
    ZARNIVO_COMPONENT(UpdateCountTime)
public:
    Ref<GameObject> parentMe;
    int timeBegin = 3;
    Ref<Text> myText;

    static void describe(Fields<UpdateCountTime>& f) {
        f.field("parentMe", &UpdateCountTime::parentMe);
        f.field("timeBegin", &UpdateCountTime::timeBegin);
        f.field("myText", &UpdateCountTime::myText);
        f.routine("UpdateValueCount", &UpdateCountTime::UpdateValueCount);
    }

    void UpdateValueCount();

protected:
    void Start() override;

private:
    void ShowValue();
};

} // namespace zarnivo
