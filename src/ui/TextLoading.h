#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

#include <string>

namespace zarnivo {

// A waiting label: the word "Loading" in the current language followed by one, two, three
// and then no dots, one step a second.
class TextLoading final : public Component {
    ZARNIVO_COMPONENT(TextLoading)
public:
    Ref<Text> textLoading;
    std::string originText = "Loading";
    int numDots = 0;
    // The loading screen starts its label itself; pages call CallStart while they wait.
    bool callStartOnStart = false;

    static void describe(Fields<TextLoading>& f) {
        f.field("textLoading", &TextLoading::textLoading);
        f.field("originText", &TextLoading::originText);
        f.field("numDots", &TextLoading::numDots);
        f.field("callStartOnStart", &TextLoading::callStartOnStart);
        f.routine("CallStart", &TextLoading::CallStart);
        f.routine("UpdateText", &TextLoading::UpdateText);
    }

    // (Re)starts the dots: the first step comes after a quarter of a second.
    void CallStart();
    void UpdateText();

protected:
    void Start() override;
};

} // namespace zarnivo
