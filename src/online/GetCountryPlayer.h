#pragma once

#include "engine/Component.h"
#include "engine/Task.h"

#include <string>

namespace zarnivo {

// Finds the country the player is grouped under on the country board: a guess from the
// device's language first, then, where the player lets the device be located, the
// country its position lies in, asked of the reverse-geocoding service. Runs once per
// launch, from the resources object.
class GetCountryPlayer final : public Component {
    ZARNIVO_COMPONENT(GetCountryPlayer)
public:
    std::string nameVarCodeCountry = "CodeCountry";

    static void describe(Fields<GetCountryPlayer>& f) {
        f.field("nameVarCodeCountry", &GetCountryPlayer::nameVarCodeCountry);
    }

protected:
    void Start() override;

private:
    Task DetectCountry();
};

} // namespace zarnivo
