/*
 * Runs the lobby dialog from CallStart on: it asks for a connection, fills the captions and
 * inputs, and polls the room service through UpdateRooms. listShown_ remembers whether the loading
 * text or the list is on screen, so the two are swapped once per change. The create and join
 * buttons check and store the names first and then call the service; a refusal comes up as a quick
 * message. The ranking tab has a chain of its own: post the score, wait for statusPost, fetch the
 * rows, build the list. Delayed steps are scheduled by the routine names registered in describe().
 */
#include "race/MessageNetwork.h"

#include "core/CurrentLanguage.h"
#include "core/Modules.h"
#include "engine/Scene.h"
#include "core/Trace.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "online/RankingRows.h"
#include "online/ScoreForms.h"
#include "race/ButtonRoom.h"
#include "race/NetworkMagnager.h"
#include "race/RaceConnection.h"

#include <utility>

namespace zarnivo {
namespace {

// Accepts null, so a scene part that is not set is passed over without a check at the call.
void Show(GameObject* object, bool value) {
    if (object) object->SetActive(value);
}

// Cuts blanks off both ends and keeps the inner ones: "  Ann Lee " gives "Ann Lee". Text of blanks
// alone gives an empty string, which the callers take as no name.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Without this return substr would get npos as its start and throw.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

void SetChildText(GameObject* row, const char* child, const std::string& value) {
    if (GameObject* part = row->Find(child))
        if (auto* text = part->GetComponent<Text>()) text->text = value;
}

} // namespace

// Looked up by the child's name at each call. A null input or a missing child gives nullptr, which
// the callers check for.
Text* MessageNetwork::Placeholder(InputField* input) {
    if (!input) return nullptr;
    GameObject* placeholder = input->gameObject().Find("Placeholder");
    return placeholder ? placeholder->GetComponent<Text>() : nullptr;
}

void MessageNetwork::Update() {
    // The inputs show their names, and their placeholders only while they hold none (spaces
    // are none: a refused name of spaces shows its placeholder in red).
    for (InputField* input : {inputNamePlay.get(), inputNameRoom.get()}) {
        if (!input) continue;
        if (Text* label = input->textComponent.get()) label->text = input->displayText();
        if (Text* p = Placeholder(input)) p->gameObject().SetActive(Trim(input->text).empty());
    }
}

// A language without a font name leaves the label's present font in place. A null label is
// ignored, so CallStart can pass captions and placeholders that are not there.
void MessageNetwork::SetLabel(Text* label, const TextList& list) {
    if (!label) return;
    label->text = InLanguage(list);
    if (const std::string& font = AllLanguages::FontA(Modules.indexLanguage); !font.empty()) label->font = font;
}

void MessageNetwork::CallStart() {
    ConnectRoomService();
    const std::pair<Text*, const TextList*> captions[] = {
        {textTitle.get(), &AllLanguages::menuOnline},
        {textButNetwork.get(), &AllLanguages::menuRooms},
        {textButRanking.get(), &AllLanguages::menuRanking},
        {textButCreate.get(), &AllLanguages::menuCreate},
        {textButRandom.get(), &AllLanguages::menuRandom},
        {Placeholder(inputNamePlay.get()), &AllLanguages::menuYourName},
        {Placeholder(inputNameRoom.get()), &AllLanguages::menuRoomName},
    };
    for (const auto& [label, list] : captions) SetLabel(label, *list);
    if (InputField* play = inputNamePlay.get()) play->text = Modules.namePlayOnline;
    if (InputField* room = inputNameRoom.get()) room->text = Modules.nameRoomOnline;
    // Remembered so that ReturnColorPlay can put it back after a refusal has turned the
    // placeholder red.
    if (Text* p = Placeholder(inputNamePlay.get())) originColorPlay = p->color;
    if (Text* p = Placeholder(inputNameRoom.get())) originColorRoom = p->color;
    // Must agree with the two Show calls below: left true, it would make UpdateRooms skip the
    // switch from the loading text to the list.
    listShown_ = false;
    Show(contentFullA.get(), false);
    Show(loadingTextA.get(), true);
    if (GameObject* loading = loadingTextA.get())
        for (const auto& c : loading->components()) c->CallRoutine("CallStart");
    // Drops the timer of an earlier opening, which would otherwise run beside the new one and
    // rebuild the list twice per period.
    CancelInvoke("UpdateRooms");
    UpdateRooms();
    // The direct call above gives a first result at once; the timer takes over three seconds
    // later.
    InvokeRepeating("UpdateRooms", 3.0f, 3.0f);
}

// One polling pass: offline, it shows the loading text and asks for a connection; once connected,
// it swaps to the list and rebuilds the rows from the "Item" template.
void MessageNetwork::UpdateRooms() {
    RoomService* room = NetworkMagnager::Service();
    if (!room) return;
    if (!room->connected()) {
        // Not connected (or the service went away): the loading text until it answers again.
        if (listShown_) {
            listShown_ = false;
            Show(contentFullA.get(), false);
            Show(loadingTextA.get(), true);
            Trace::Emit("race", {{"state", std::string("lobby")}, {"connected", false}});
        }
        // Asked again on each offline pass, so a lost connection is retried about every three
        // seconds.
        ConnectRoomService();
        return;
    }
    if (!listShown_) {
        listShown_ = true;
        Show(loadingTextA.get(), false);
        Show(contentFullA.get(), true);
        Trace::Emit("race", {{"state", std::string("lobby")}, {"connected", true}});
    }
    GameObject* list = contentListRoom.get();
    // Inside a room the rows stay as they are until a pass after leaving it.
    if (room->inRoom() || !list) return;
    GameObject* item = list->Find("Item");
    if (!item) return;
    // Loops over a copy, because SetParent takes rows out of the list's own children during the
    // loop.
    for (GameObject* row : std::vector<GameObject*>(list->children()))
        if (row != item) {
            // Gone from sight now, from the scene at the frame's end.
            row->SetActive(false);
            row->SetParent(nullptr, false);
            scene()->Destroy(row);
        }
    // The template is active while it is copied, so that the new rows are visible, and is hidden
    // again after the loop.
    item->SetActive(true);
    const std::vector<RoomInfo>& rooms = room->GetRoomList();
    // With 14 open rooms the first ten get a row and the other four stay unlisted.
    for (std::size_t i = 0; i < rooms.size() && i < kMaxRoomsShown; ++i) {
        GameObject* row = scene()->Instantiate(*item, list);
        row->name = "Room";
        SetChildText(row, "Member", std::to_string(rooms[i].playerCount) + "/" + std::to_string(rooms[i].maxPlayers));
        SetChildText(row, "Name", rooms[i].name);
        if (auto* button = row->GetComponent<ButtonRoom>()) {
            // The room is kept by name, since an index could mean another room after the next
            // rebuild.
            button->nameRoom = rooms[i].name;
            button->networkManagerBox = &gameObject();
        }
    }
    item->SetActive(false);
}

// Stores the trimmed name and returns true, or turns the placeholder red for one second and
// returns false. A missing input counts as an empty name; a refusal leaves the stored name
// untouched.
bool MessageNetwork::CheckAndSavePlay() {
    InputField* input = inputNamePlay.get();
    const std::string name = Trim(input ? input->text : std::string());
    if (name.empty()) {
        if (Text* p = Placeholder(input)) p->color = colorRefused;
        Invoke("ReturnColorPlay", 1.0f);
        return false;
    }
    Modules.namePlayOnline = name;
    Modules.SaveNetworkNamePlay();
    return true;
}

bool MessageNetwork::CheckAndSaveRoom() {
    InputField* input = inputNameRoom.get();
    const std::string name = Trim(input ? input->text : std::string());
    if (name.empty()) {
        if (Text* p = Placeholder(input)) p->color = colorRefused;
        Invoke("ReturnColorRoom", 1.0f);
        return false;
    }
    Modules.nameRoomOnline = name;
    Modules.SaveNetworkNameRoom();
    return true;
}

void MessageNetwork::ReturnColorPlay() {
    if (Text* p = Placeholder(inputNamePlay.get())) p->color = originColorPlay;
}

void MessageNetwork::ReturnColorRoom() {
    if (Text* p = Placeholder(inputNameRoom.get())) p->color = originColorRoom;
}

void MessageNetwork::ButtonCreateRoom() {
    // Both checks run before the test below, so that two blank names turn red at the same press;
    // chained with &&, the second would be skipped.
    const bool play = CheckAndSavePlay();
    const bool named = CheckAndSaveRoom();
    if (!play || !named) return;
    RoomService* room = NetworkMagnager::Service();
    const std::string typed = inputNameRoom ? inputNameRoom->text : std::string();
    if (!room || !room->CreateRoom(typed, RoomOptions{}))
        ShowQuickMessage("Room name already exists, please enter another name!", 1.0f);
}

void MessageNetwork::ButtonJoinRandom() {
    if (!CheckAndSavePlay()) return;
    RoomService* room = NetworkMagnager::Service();
    if (!room || !room->JoinRandomRoom())
        ShowQuickMessage("No room is found at this time, please create a new room!", 1.0f);
}

void MessageNetwork::ButtonJoinSelect(const std::string& nameRoom) {
    if (!CheckAndSavePlay()) return;
    RoomService* room = NetworkMagnager::Service();
    if (!room || !room->JoinRoom(nameRoom))
        ShowQuickMessage("The race was started in this room, please choose another room!", 1.0f);
}

// A new message replaces the one on display. The earlier hide is cancelled, or it would close the
// new text too soon: for two one-second messages 0.4 s apart, the box closes at 1.4 s instead of
// 1.0 s.
void MessageNetwork::ShowQuickMessage(const std::string& messageInput, float timeHide) {
    CancelInvoke("HideQuickMessage");
    Show(quickMessageBox.get(), true);
    if (Text* text = textContentMessage.get()) text->text = messageInput;
    Invoke("HideQuickMessage", timeHide);
}

void MessageNetwork::HideQuickMessage() { Show(quickMessageBox.get(), false); }

void MessageNetwork::ButtonNetwork() {
    Show(panelNetwork.get(), true);
    Show(panelRanking.get(), false);
    Modules.PlayAudioClipFree(Modules.audioButton);
}

void MessageNetwork::ButtonRanking() {
    Show(panelNetwork.get(), false);
    Show(panelRanking.get(), true);
    Show(contentFullB.get(), false);
    Show(loadingTextB.get(), true);
    if (GameObject* loading = loadingTextB.get())
        for (const auto& c : loading->components()) c->CallRoutine("CallStart");
    Modules.PlayAudioClipFree(Modules.audioButton);
    // The post carries the races finished since the last one, so the ranking includes them.
    statusPost = false;
    // The coroutine gets the flag's address and may set it long after this method has returned;
    // PostDataMultiplayer watches it. The flag is reset first, since a true left from an earlier
    // press would let the fetch run ahead of the post.
    if (isActiveAndEnabled()) StartCoroutine(ScoreService::PostScore(&statusPost));
    // A wait left from an earlier press would otherwise go on beside this one and fetch the
    // ranking twice.
    CancelInvoke("PostDataMultiplayer");
    PostDataMultiplayer();
}

// Calls itself again a second later until the post has reported, then starts the fetch.
void MessageNetwork::PostDataMultiplayer() {
    if (!statusPost) {
        Invoke("PostDataMultiplayer", 1.0f);
        return;
    }
    if (isActiveAndEnabled()) StartCoroutine(LoadRanking());
}

Task MessageNetwork::LoadRanking() {
    // Lives in the coroutine's frame, so the pointer given to the fetch stays valid across the
    // co_await.
    std::optional<std::vector<RankingRow>> rows;
    Task fetch = ScoreService::FetchRanking(Modules.linkGetDataMultiplayer, RaceRankingForm(), &rows);
    co_await fetch;
    // A failed fetch leaves the tab as it is: the loading text, or the list shown before.
    if (rows) BuildRanking(*rows);
}

void MessageNetwork::BuildRanking(const std::vector<RankingRow>& rows) {
    const GameObject* temp = listTempMultiPlayer.get();
    GameObject* content = contentFullB.get();
    // Checked before the old list is destroyed, so a missing template or parent leaves the shown
    // ranking alone.
    if (!temp || !content) return;
    if (GameObject* old = panelTopMultiPlayer.get()) scene()->Destroy(old);
    GameObject* list = scene()->Instantiate(*temp, content);
    listAvatarMultiPlayer = FillRankingRows(*this, *list, rows);
    // Laid out where the point is laid out.
    auto* rect = list->GetComponent<RectTransform>();
    const GameObject* point = pointListMultiPlayer.get();
    const auto* at = point ? point->GetComponent<RectTransform>() : nullptr;
    // If either rect is missing, the copy keeps the template's own layout.
    if (rect && at) {
        rect->anchorMin = at->anchorMin;
        rect->anchorMax = at->anchorMax;
        rect->pivot = at->pivot;
        rect->anchoredPosition = at->anchoredPosition;
        rect->sizeDelta = at->sizeDelta;
    }
    list->SetActive(true);
    panelTopMultiPlayer = list;
    Show(loadingTextB.get(), false);
    Show(content, true);
    Trace::Emit("race", {{"state", std::string("ranking")}, {"rows", static_cast<int>(rows.size())}});
}

// Ends the polling that CallStart began; the next CallStart starts it afresh. The box itself is
// closed through the animator's trigger, not switched off here.
void MessageNetwork::ButtonCloseBox() {
    CancelInvoke("UpdateRooms");
    CancelInvoke("HideQuickMessage");
    Show(quickMessageBox.get(), false);
    if (auto* animator = gameObject().GetComponent<Animator>()) animator->SetTrigger("TriClose");
    Modules.PlayAudioClipFree(Modules.audioButton);
}

} // namespace zarnivo
