#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <glm/vec4.hpp>
#include <string>

namespace zarnivo {

struct MissionsKind;
struct ChallengeKind;

// The dialog of a daily goal, the mission or the challenge: it fetches the goal of the day
// from the score service, offers it, and lets the player take it on ("Apply") or drop it
// ("Cancel"). The two dialogs differ only in their texts, their record and what the
// content shows, which `Kind` says. It sits on an object that stays on while the dialog
// itself (`messageBox`) opens and closes, so a fetch started from the menu goes on.
template <class Kind> class GoalController final : public Component {
public:
    static const TypeInfo& StaticType() {
        static const std::unique_ptr<TypeInfo> info = BuildTypeInfo<GoalController>(Kind::kTypeName);
        return *info;
    }
    const TypeInfo& type() const override { return StaticType(); }
    std::unique_ptr<Component> clone() const override { return std::make_unique<GoalController>(*this); }

    Ref<GameObject> messageBox;
    Ref<GameObject> parentContent;
    // The mission's content: the item to collect and the reward, with their counts.
    Ref<Image> iconRequire;
    Ref<Image> iconResult;
    Ref<Text> numRequire;
    Ref<Text> numResult;
    // The challenge's content: the word to spell.
    Ref<Text> textValueText;
    Ref<Image> imageButApplyCancel;
    glm::vec4 colorApply{0.3f, 0.8f, 0.35f, 1.0f};
    glm::vec4 colorCancel{0.9f, 0.35f, 0.3f, 1.0f};
    float requestTime = 0.1f;
    float maxTime = 10.0f;
    Ref<Text> textTitle;
    Ref<Text> textInfo;
    Ref<Text> textNote;
    Ref<Text> textNoContent;
    Ref<Text> textApplyCancel;

    static void describe(Fields<GoalController>& f);

    // Made ready whenever the game comes back to its menu (no language refresh then).
    void StartShowMessage() { StartShowMessage(false); }
    void StartShowMessage(bool updateLanguages);
    void UpdateLanguage();
    void ButtonApplyCancelClick();
    void ButtonCloseClick();
    // Takes on the goal on offer.
    void GetNewGoal();
    void HandleFailLoad();
    void SetValueContent(const std::string& dataString);
    // What a fetch brought: accepted when it is a sound record of today's goal.
    void HandleReply(const std::string& reply);

private:
    Task GetValueGoal();
    void StartFetch();
    void SetButton(bool cancel);
    bool ShowsCancel() const;
};

// The mission of the day: collect a number of one item in one run.
struct MissionsKind {
    static constexpr const char* kTypeName = "MissionsController";
    static constexpr bool kMission = true;
};

// The challenge of the day: collect the letters of a word, in order, in one run.
struct ChallengeKind {
    static constexpr const char* kTypeName = "ChallengeController";
    static constexpr bool kMission = false;
};

using MissionsController = GoalController<MissionsKind>;
using ChallengeController = GoalController<ChallengeKind>;

extern template class GoalController<MissionsKind>;
extern template class GoalController<ChallengeKind>;

} // namespace zarnivo
