/*
 * Runs a goal dialog for two kinds, mission and challenge, from one set of template methods.
 * `Records` binds the chosen kind to its fields in `Modules`, so the goal's state lives there and
 * the controller keeps just its widgets and timings. StartShowMessage either shows the goal
 * already in `use` or starts a fetch, whose reply passes through HandleReply into `fresh` and,
 * once taken on, through GetNewGoal into `use`. A non-empty `use` means a goal is under way, and
 * replies that arrive then are ignored.
 */
#include "online/GoalController.h"

#include "core/Modules.h"
#include "engine/animation/Animator.h"
#include "online/ScoreForms.h"
#include "online/ScoreReplies.h"
#include "online/ScoreRequest.h"
#include "platform/Platform.h"
#include "text/AllLanguages.h"

#include <algorithm>

namespace zarnivo {
namespace {

// Where each goal keeps its records in the state record, and its texts.
struct GoalRecords {
    // The goal taken on; empty while there is none.
    std::string& use;
    // The last reply accepted as an offer. A later failed fetch does not clear it, so by itself it
    // does not prove that an offer is on screen.
    std::string& fresh;
    // The record HandleReply compares a reply with, so that the same goal is not offered again
    // within the day.
    std::string& old;
    bool& isNewDay;
    // When set, the next accepted reply is taken on without a press of the button.
    bool& autoGet;
    const std::string& link;
    void (ModulesState::*saveUse)();
    void (ModulesState::*activate)();
    const TextList& title;
    const TextList& info;
    const TextList& note;
    const TextList& noContent;
};

// The result is built by position, so the order in both branches must match the members of
// GoalRecords; two swapped strings would still compile. The struct is returned by value, but its
// members are references, so assigning through it changes `Modules` itself.
template <class Kind> GoalRecords Records() {
    ModulesState& m = Modules;
    if constexpr (Kind::kMission)
        return {m.dataMissionsUse,       m.dataMissionsNew,          m.dataMissionsOld,
                m.newMissions,           m.autoGetMissions,          m.linkGetMissions,
                &ModulesState::SaveDataMissions, &ModulesState::ResetMissions, AllLanguages::menuMissions,
                AllLanguages::menuTitleMissions, AllLanguages::menuNoteMissions, AllLanguages::menuNoMissions};
    else
        return {m.dataChallengeUse,       m.dataChallengeNew,          m.dataChallengeOld,
                m.newChallenge,           m.autoGetChallenge,          m.linkGetChallenge,
                &ModulesState::SaveDataChallenge, &ModulesState::ResetChallenge, AllLanguages::menuChallenge,
                AllLanguages::menuTitleChallenge, AllLanguages::menuNoteChallenge, AllLanguages::menuNoChallenge};
}

void Say(const Ref<Text>& label, const TextList& list, bool fontA) {
    Text* text = label.get();
    if (!text) return;
    const int lang = Modules.indexLanguage;
    text->text = AllLanguages::Text(list, lang);
    text->font = fontA ? AllLanguages::FontA(lang) : AllLanguages::FontB(lang);
}

void ShowObject(GameObject* object, bool value) {
    if (object) object->SetActive(value);
}

// Switches the label's whole object, not its text. ButtonApplyCancelClick reads that switch back
// to learn whether a goal is on offer.
void ShowLabel(const Ref<Text>& label, bool value) {
    if (Text* text = label.get()) text->gameObject().SetActive(value);
}

// A record the game can play: a mission whose item is in the catalogue and whose reward it
// knows, or a challenge whose every letter has a token model.
template <class Kind> bool Playable(const std::string& reply) {
    if constexpr (Kind::kMission) {
        const auto mission = ParseMission(reply);
        // indexItem is a position in listMissions: with 5 items, 4 passes and 5 is refused.
        return mission && mission->indexItem < static_cast<int>(Modules.listMissions.size());
    } else {
        const auto challenge = ParseChallenge(reply);
        if (!challenge) return false;
        // Each letter is looked up by itself, so a repeated letter matches the same entry twice
        // and one unknown letter refuses the whole word.
        return std::all_of(challenge->letters.begin(), challenge->letters.end(), [](const std::string& l) {
            return std::any_of(Modules.listChallenge.begin(), Modules.listChallenge.end(),
                               [&](const ListChallengeClass& entry) { return entry.value == l; });
        });
    }
}

} // namespace

template <class Kind> void GoalController<Kind>::describe(Fields<GoalController>& f) {
    f.field("messageBox", &GoalController::messageBox);
    f.field("parentContent", &GoalController::parentContent);
    // Both kinds have all the members, but each describes just the content widgets it uses.
    if constexpr (Kind::kMission) {
        f.field("iconRequire", &GoalController::iconRequire);
        f.field("iconResult", &GoalController::iconResult);
        f.field("numRequire", &GoalController::numRequire);
        f.field("numResult", &GoalController::numResult);
    } else {
        f.field("textValueText", &GoalController::textValueText);
    }
    f.field("imageButApplyCancel", &GoalController::imageButApplyCancel);
    f.field("colorApply", &GoalController::colorApply);
    f.field("colorCancel", &GoalController::colorCancel);
    f.field("requestTime", &GoalController::requestTime);
    f.field("maxTime", &GoalController::maxTime);
    f.field("textTitle", &GoalController::textTitle);
    f.field("textInfo", &GoalController::textInfo);
    f.field("textNote", &GoalController::textNote);
    f.field("textNoContent", &GoalController::textNoContent);
    f.field("textApplyCancel", &GoalController::textApplyCancel);
    // The cast picks the overload without arguments, since the bare name would be ambiguous.
    f.routine("StartShowMessage", static_cast<void (GoalController::*)()>(&GoalController::StartShowMessage));
    f.routine("UpdateLanguage", &GoalController::UpdateLanguage);
    f.routine("ButtonApplyCancelClick", &GoalController::ButtonApplyCancelClick);
    f.routine("ButtonCloseClick", &GoalController::ButtonCloseClick);
    f.routine(Kind::kMission ? "GetNewMissions" : "GetNewChallenge", &GoalController::GetNewGoal);
    f.routine("HandleFailLoad", &GoalController::HandleFailLoad);
}

template <class Kind> void GoalController<Kind>::UpdateLanguage() {
    const GoalRecords r = Records<Kind>();
    Say(textTitle, r.title, true);
    Say(textInfo, r.info, false);
    Say(textNote, r.note, false);
    Say(textNoContent, r.noContent, true);
    // The word follows the record, not the word shown before, so it comes out right in the new
    // language too.
    Say(textApplyCancel, r.use.empty() ? AllLanguages::menuApply : AllLanguages::menuCancel, true);
}

// Word and colour change together here. The word also serves as state, because ShowsCancel reads
// it back from the label.
template <class Kind> void GoalController<Kind>::SetButton(bool cancel) {
    Say(textApplyCancel, cancel ? AllLanguages::menuCancel : AllLanguages::menuApply, true);
    if (Image* image = imageButApplyCancel.get()) image->color = cancel ? colorCancel : colorApply;
}

template <class Kind> bool GoalController<Kind>::ShowsCancel() const {
    const Text* text = textApplyCancel.get();
    // Without a label the record decides: a goal under way means the button would cancel it.
    if (!text) return !Records<Kind>().use.empty();
    // The word is searched among the cancel texts of all languages, so the answer holds even if
    // the language index has changed since the label was written.
    return std::find(AllLanguages::menuCancel.begin(), AllLanguages::menuCancel.end(), text->text) !=
           AllLanguages::menuCancel.end();
}

// Puts up the empty dialog: apply button, "no content" label, content hidden. It is also the
// starting look before a fetch, and it leaves the records untouched.
template <class Kind> void GoalController<Kind>::HandleFailLoad() {
    SetButton(false);
    ShowLabel(textNoContent, true);
    ShowObject(parentContent.get(), false);
}

// Fills the widgets from a record. A mission that does not parse leaves the former content in
// place, and an icon index past the end of its list leaves that icon as it was. A totalItem of 5
// is shown as "x5".
template <class Kind> void GoalController<Kind>::SetValueContent(const std::string& dataString) {
    if constexpr (Kind::kMission) {
        const auto mission = ParseMission(dataString);
        if (!mission) return;
        const auto& items = Modules.listMissions;
        if (Image* icon = iconRequire.get(); icon && mission->indexItem < static_cast<int>(items.size()))
            icon->sprite = items[static_cast<std::size_t>(mission->indexItem)].icon;
        if (Text* text = numRequire.get()) text->text = "x" + std::to_string(mission->totalItem);
        const auto& bonus = Modules.listIconBonus;
        if (Image* icon = iconResult.get(); icon && mission->indexBonus < static_cast<int>(bonus.size()))
            icon->sprite = bonus[static_cast<std::size_t>(mission->indexBonus)];
        if (Text* text = numResult.get()) text->text = "x" + std::to_string(mission->totalBonus);
    } else {
        const auto challenge = ParseChallenge(dataString);
        if (Text* text = textValueText.get(); text && challenge) text->text = challenge->word;
    }
}

// The empty look is set first, so it is what stays on screen while a fetch runs or if none can
// start. A goal under way then replaces it and is activated again at each call.
template <class Kind> void GoalController<Kind>::StartShowMessage(bool updateLanguages) {
    if (updateLanguages) UpdateLanguage();
    HandleFailLoad();
    GoalRecords r = Records<Kind>();
    if (r.use.empty()) {
        StartFetch();
        return;
    }
    r.autoGet = false;
    ShowLabel(textNoContent, false);
    ShowObject(parentContent.get(), true);
    SetValueContent(r.use);
    SetButton(true);
    (Modules.*r.activate)();
}

template <class Kind> void GoalController<Kind>::StartFetch() {
    // On an inactive object no fetch starts, and the empty look that both callers set beforehand
    // remains.
    if (!gameObject().activeInHierarchy()) return;
    StartCoroutine(GetValueGoal());
}

template <class Kind> Task GoalController<Kind>::GetValueGoal() {
    std::string reply;
    // Without an HTTP client the reply stays empty and still goes to HandleReply, so there is one
    // place that decides what the dialog shows.
    if (HttpClient* http = Platform::Current().http) {
        HttpHandle request =
            http->PostForm(Records<Kind>().link, Kind::kMission ? MissionForm() : ChallengeForm());
        co_await AwaitReply(request, requestTime, maxTime);
        reply = ReplyText(*request);
    }
    HandleReply(reply);
}

template <class Kind> void GoalController<Kind>::HandleReply(const std::string& reply) {
    GoalRecords r = Records<Kind>();
    // A goal already taken on meanwhile stays as it is.
    if (!r.use.empty()) return;
    // An unplayable reply counts as a failed load. So does a reply equal to `old`, unless isNewDay
    // is set: the same text is refused during the day but accepted on a new one.
    if (!Playable<Kind>(reply) || (!r.isNewDay && reply == r.old)) {
        HandleFailLoad();
        return;
    }
    // Stored before the autoGet check below, because GetNewGoal copies the goal from here.
    r.fresh = reply;
    ShowLabel(textNoContent, false);
    ShowObject(parentContent.get(), true);
    SetValueContent(reply);
    SetButton(false);
    if (r.autoGet) GetNewGoal();
}

template <class Kind> void GoalController<Kind>::GetNewGoal() {
    GoalRecords r = Records<Kind>();
    // `use` is filled before saveUse and activate run, so both find the new goal in the state
    // record. Clearing autoGet afterwards keeps a later fetch from being taken on without a press.
    SetButton(true);
    r.use = r.fresh;
    (Modules.*r.saveUse)();
    (Modules.*r.activate)();
    r.autoGet = false;
}

template <class Kind> void GoalController<Kind>::ButtonApplyCancelClick() {
    Modules.PlayAudioClipFree(Modules.audioButton);
    GoalRecords r = Records<Kind>();
    // The button has three outcomes: drop the goal under way, take on the one on offer, or close
    // the dialog when there is neither.
    if (ShowsCancel()) {
        // Dropped: no reward, and not remembered as done.
        SetButton(false);
        // Must be emptied before the new fetch, since HandleReply ignores replies while `use`
        // holds a goal.
        r.use.clear();
        (Modules.*r.saveUse)();
        HandleFailLoad();
        StartFetch();
        return;
    }
    const Text* noContent = textNoContent.get();
    // A hidden "no content" label is the sign that an offer is on screen. Checking `fresh` alone
    // would not do, because it keeps its text after a failed load.
    if (noContent && !noContent->gameObject().activeSelf() && !r.fresh.empty()) {
        GetNewGoal();
        return;
    }
    ButtonCloseClick();
}

template <class Kind> void GoalController<Kind>::ButtonCloseClick() {
    (Modules.*Records<Kind>().saveUse)();
    Modules.PlayAudioClipFree(Modules.audioButton);
    if (GameObject* box = messageBox.get())
        if (auto* animator = box->GetComponent<Animator>()) animator->SetTrigger("TriClose");
}

// The member bodies are in this file and the header declares these two instantiations extern, so
// other files link against the ones made here. A new kind needs a line in both places.
template class GoalController<MissionsKind>;
template class GoalController<ChallengeKind>;

} // namespace zarnivo
