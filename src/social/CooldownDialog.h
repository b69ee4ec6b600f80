#pragma once

#include "core/Modules.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "text/AllLanguages.h"

#include <string>

namespace zarnivo {

// A dialog of the main screen that gives something for a rewarded video, at most once per
// cooldown. The cooldown is the saved date stamp of the last press: its bar fills as the
// seconds pass and the button works once it is full. A device clock that reads earlier
// than the stamp is taken for a player turning the clock back to skip the wait: the
// dialog's counter is cleared and the cooldown starts again. A clock that only moved with
// its time zone (daylight saving, travel) is not: the zone at the stamp is kept with it,
// and the wait is counted in universal time.
class CooldownDialog : public Component {
public:
    int secondsCooldown = 15;
    Ref<Image> runProgress;
    Ref<Text> textNumMenu;
    Ref<GameObject> messageBox;
    bool allowClick = false;
    Ref<Text> textTitle;
    Ref<Text> textInfo;
    Ref<Text> textStatus;

    void ShowMessageBox();
    void UpdateTime();
    void ButtonViewAdsClick();
    void ButtonCloseClick();
    void CallReward(bool obj);

    // Seconds since the stamp of `prefix`, in universal time when the stamp knows its zone.
    static long long ElapsedSeconds(const std::string& prefix);
    // Stamps now under `prefix`, with the zone.
    static void StampNow(const std::string& prefix);

protected:
    // What tells the two dialogs apart.
    struct Values {
        const char* prefix;     // of the date stamp
        const char* rewardItem; // what the video pays
        const TextList* titleList;
        const TextList* infoList;
        int ModulesState::*counter;   // cleared when the clock is moved back
        void (ModulesState::*save)(); // saves that counter
    };
    explicit CooldownDialog(const Values& values) : values_(values) {}

    template <class Self> static void DescribeCooldown(Fields<Self>& f) {
        f.template field<int>("secondsCooldown", &Self::secondsCooldown);
        f.template field<Ref<Image>>("runProgress", &Self::runProgress);
        f.template field<Ref<Text>>("textNumMenu", &Self::textNumMenu);
        f.template field<Ref<GameObject>>("messageBox", &Self::messageBox);
        f.template field<bool>("allowClick", &Self::allowClick);
        f.template field<Ref<Text>>("textTitle", &Self::textTitle);
        f.template field<Ref<Text>>("textInfo", &Self::textInfo);
        f.template field<Ref<Text>>("textStatus", &Self::textStatus);
        f.routine("ShowMessageBox", &Self::ShowMessageBox);
        f.routine("UpdateTime", &Self::UpdateTime);
        f.routine("ButtonViewAdsClick", &Self::ButtonViewAdsClick);
        f.routine("ButtonCloseClick", &Self::ButtonCloseClick);
    }

private:
    void SetStatus(const TextList& list);
    void Close();

    Values values_;
};

} // namespace zarnivo
