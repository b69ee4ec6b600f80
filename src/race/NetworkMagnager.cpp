/*
 * Drives a two-player race over the room service, from entering a room to clearing up after it.
 * Service callbacks and named room messages come in; they steer the dialogs, the shared Modules
 * state and two sender objects, syncWrite for this phone and syncRead for the opponent. A start
 * keeps a fixed order: the master's StartGame sends SendSyncServer, the guest answers with
 * SendSyncClient, and the master then sends SendStartGame to both. objects_ maps network ids to
 * their scene copies, and leaving or losing the room ends in ResetRoom.
 */
#include "race/NetworkMagnager.h"

#include "core/Modules.h"
#include "core/Trace.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "platform/Platform.h"
#include "race/DataArray.h"
#include "race/MessageFindOpponent.h"
#include "race/MessageNetwork.h"
#include "race/RaceAvatars.h"
#include "race/RunEffectViewEnemy.h"
#include "race/SendViewEnemyNew.h"
#include "ui/PageMainGame.h"

#include <algorithm>
#include <chrono>

namespace zarnivo {
namespace {

Ref<NetworkMagnager> current;

void RaceState(const char* state) {
    Trace::Emit("race", {{"state", std::string(state)}});
}

RunEffectViewEnemy* Effect() {
    GameObject* panel = Modules.panelViewEnemy.get();
    return panel ? panel->GetComponent<RunEffectViewEnemy>() : nullptr;
}

// RGBA to the RGB an encoder takes.
std::vector<std::uint8_t> Rgb(const RgbaImage& image) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(image.pixels.size() / 4 * 3);
    // The bound stops before an incomplete last pixel: 8 bytes give two pixels and 6 RGB bytes,
    // and so do 10.
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4)
        rgb.insert(rgb.end(), {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]});
    return rgb;
}

} // namespace

NetworkMagnager* NetworkMagnager::Current() { return current.get(); }

RoomService* NetworkMagnager::Service() { return Platform::Current().room; }

void NetworkMagnager::Awake() {
    current = this;
    Modules.networkManager = &gameObject();
    // A fully transparent picture, four zero bytes to a pixel, until an opponent's avatar replaces
    // it.
    receiveImage = {128, 128, std::vector<std::uint8_t>(128 * 128 * 4, 0)};
    // Kept so that OnDestroy unregisters from the very service that was registered with here.
    listening_ = Service();
    if (listening_) listening_->AddListener(this);
}

void NetworkMagnager::OnDestroy() {
    if (listening_) listening_->RemoveListener(this);
    listening_ = nullptr;
    // Another instance may have taken the place in its own Awake; that one must stay current.
    if (current.get() == this) current = nullptr;
}

// The box set on this component goes first; the main page's box is the fallback.
GameObject* NetworkMagnager::FindBox() const {
    if (GameObject* box = messageFindBox.get()) return box;
    PageMainGame* page = PageMainGame::Current();
    return page ? page->findOpponentsBox.get() : nullptr;
}

void NetworkMagnager::StartGame() {
    RoomService* room = Service();
    // Only the room's master starts a race, and only once.
    if (!room || !room->isMasterClient() || syncWrite) return;
    // Closed before the handshake, so that nobody else joins once the start is under way.
    room->CloseRoom();
    RaceState("starting");
    // The object is created before the message goes out, because the guest looks it up by name
    // when the message arrives. A set syncWrite also marks the race as started for the guard
    // above.
    syncWrite = MakeSender(tranSyncServer.get(), room->InstantiateObject("PreSyncServer"), true);
    room->SendRoomMessage("SendSyncServer", RoomTarget::Others, {});
}

// The guest's half of the handshake: it begins reading the master's copy, creates its own sender
// and reports back. Once syncWrite is set, a repeated message is dropped.
void NetworkMagnager::SendSyncServer() {
    RoomService* room = Service();
    if (!room || syncWrite) return;
    // The suffix is the one MakeSender adds when OnObjectCreated makes the copy.
    if (GameObject* master = scene()->Find("PreSyncServer(Clone)")) {
        StartSender(master, false);
        syncRead = master;
    }
    syncWrite = MakeSender(tranSyncClient.get(), room->InstantiateObject("PreSyncClient"), true);
    room->SendRoomMessage("SendSyncClient", RoomTarget::MasterClient, {});
}

void NetworkMagnager::SendSyncClient() {
    RoomService* room = Service();
    if (!room || !room->isMasterClient() || syncRead) return;
    if (GameObject* guest = scene()->Find("PreSyncClient(Clone)")) {
        StartSender(guest, false);
        syncRead = guest;
    }
    // Goes to the master as well, whose own race starts by this message and not by a direct call.
    room->SendRoomMessage("SendStartGame", RoomTarget::All, {});
}

void NetworkMagnager::SendStartGame() {
    // A repeated start message must not reset the view in the middle of a race.
    if (Modules.startViewOnline) return;
    // A new race: the result of the last one is cleared before this one can have its own.
    if (RunEffectViewEnemy* effect = Effect()) effect->ResetView();
    if (GameObject* camera = cameraRender.get()) camera->SetActive(true);
    // From here on the leaving and disconnecting paths know that there is a race to end.
    Modules.startViewOnline = true;
    // The wall clock, so that the two phones' starts can be compared.
    const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    Trace::Emit("race", {{"state", std::string("run")}, {"wallMs", std::to_string(wall.count())}});
    if (PageMainGame* page = PageMainGame::Current()) page->ClickPlayGame(true);
    if (GameObject* box = FindBox()) box->SetActive(false);
}

// Makes the scene copy of a network object and files it under its id, both for this phone's
// objects and for those announced by the service. A null original or id 0 gives nullptr and
// registers nothing.
GameObject* NetworkMagnager::MakeSender(GameObject* original, int id, bool sending) {
    if (!original || id == 0) return nullptr;
    GameObject* copy = scene()->Instantiate(*original);
    copy->name = original->name + "(Clone)";
    copy->transform().SetPosition({0, 0, 0});
    copy->SetActive(true);
    objects_[id] = copy;
    if (RoomService* room = Service()) {
        Ref<SendViewEnemyNew> view = copy->GetComponent<SendViewEnemyNew>();
        // Captures a Ref and checks it at each call, since the service may hold the callback
        // longer than the copy lives.
        room->SetSerializer(id, [view](RoomStream& stream) {
            if (SendViewEnemyNew* v = view.get()) v->OnSerializeView(stream);
        });
    }
    // A writing sender starts at once; a reading one waits until the handshake finds it by name.
    if (sending) StartSender(copy, true);
    return copy;
}

// Gives the sender its picture, camera and direction before CallStart runs. The live picture and
// the camera are looked up when first needed and kept for later senders.
void NetworkMagnager::StartSender(GameObject* sender, bool sending) {
    auto* view = sender ? sender->GetComponent<SendViewEnemyNew>() : nullptr;
    if (!view) return;
    if (!imageShowLive)
        if (GameObject* panel = Modules.panelViewEnemy.get())
            if (GameObject* live = panel->Find("ViewLive")) imageShowLive = live->GetComponent<Image>();
    if (!cameraRender) cameraRender = scene()->Find("MainCamera");
    view->myImage = imageShowLive;
    if (!view->myRender) view->myRender = cameraRender;
    view->isWriting = sending;
    view->CallStart();
}

// Clears the caller's Ref and destroys both the network object and its scene copy. The map is
// keyed by id, so the entry is searched by object; a copy without an entry is still destroyed in
// the scene.
void NetworkMagnager::RemoveSender(Ref<GameObject>& sender) {
    GameObject* object = sender.get();
    sender = nullptr;
    if (!object) return;
    for (auto it = objects_.begin(); it != objects_.end(); ++it) {
        if (it->second.get() != object) continue;
        if (RoomService* room = Service()) room->DestroyObject(it->first);
        // Erasing invalidates the iterator, so the loop has to end here.
        objects_.erase(it);
        break;
    }
    scene()->Destroy(object);
}

// A missing avatar and a failed encoding both send SendNullAvatar, so the opponent's box is
// refreshed in either case.
void NetworkMagnager::SyncAvatar() {
    RoomService* room = Service();
    if (!room) return;
    const std::optional<RgbaImage>& mine = RaceAvatars::fbMyAvatar();
    std::vector<std::uint8_t> jpeg;
    if (mine) jpeg = ImageCodec::EncodeJpeg(Rgb(*mine), mine->width, mine->height);
    if (!jpeg.empty())
        room->SendRoomMessage("SendSyncAvatar", RoomTarget::Others, {RoomArgument::Bytes(std::move(jpeg))});
    else
        room->SendRoomMessage("SendNullAvatar", RoomTarget::Others, {});
}

void NetworkMagnager::SendSyncAvatar(const std::vector<std::uint8_t>& imageCode) {
    // A picture that does not decode changes nothing: the opponent keeps the default one.
    std::optional<RgbaImage> picture = ImageCodec::Decode(std::span<const std::uint8_t>(imageCode));
    if (!picture) return;
    // Copied first, because the move below takes the picture away.
    receiveImage = *picture;
    RaceAvatars::fbEnemyAvatar() = std::move(picture);
    SendNullAvatar();
}

void NetworkMagnager::SendNullAvatar() {
    if (GameObject* box = FindBox())
        if (auto* find = box->GetComponent<MessageFindOpponent>()) find->UpdateAvatarEnemy();
}

// Sends the guest's name, found at index 1; the phone whose own name matches then leaves the room
// by itself.
void NetworkMagnager::KickPlayer() {
    RoomService* room = Service();
    if (!room || !room->isMasterClient() || Modules.listNamePlayer.size() < 2) return;
    room->SendRoomMessage("SendKickPlayer", RoomTarget::Others, {RoomArgument::Text(Modules.listNamePlayer[1])});
}

void NetworkMagnager::SendKickPlayer(const std::string& namePlayKick) {
    if (namePlayKick == Modules.namePlayOnline) CancelRoom();
}

// The master keeps the list: it adds the newcomer and sends the whole list back as one text, so
// the guest replaces its copy instead of merging. After Ann opens a room and Bob asks, both hold
// Ann, Bob.
void NetworkMagnager::AskJoinRoom(const std::string& namePlayer) {
    RoomService* room = Service();
    if (!room || !room->isMasterClient()) return;
    Modules.listNamePlayer.push_back(namePlayer);
    room->SendRoomMessage("SendJoinRoom", RoomTarget::Others,
                          {RoomArgument::Text(ImportDataArray(Modules.listNamePlayer, ';'))});
}

void NetworkMagnager::SendJoinRoom(const std::string& dataServer) {
    Modules.listNamePlayer = ExportDataArray(dataServer, ';');
}

void NetworkMagnager::CancelRoom() {
    RoomService* room = Service();
    if (room && room->inRoom()) {
        // The reset follows from OnLeftRoom, so it is not called here as well.
        room->LeaveRoom();
        return;
    }
    // Nothing to leave (the link already went): the race still has to end here.
    if (Modules.startViewOnline) ResetRoom();
}

void NetworkMagnager::DisconectNetwork() {
    if (RoomService* room = Service()) room->Disconnect();
}

void NetworkMagnager::ResetRoom() {
    // The senders go first, while objects_ still holds the ids that RemoveSender needs to tell the
    // service.
    RemoveSender(syncWrite);
    RemoveSender(syncRead);
    // What remains are copies that were not in use as syncWrite or syncRead.
    for (auto& [id, object] : objects_)
        if (GameObject* o = object.get()) scene()->Destroy(o);
    objects_.clear();
    Modules.listNamePlayer.clear();
    if (Modules.startViewOnline) {
        GameObject* panel = Modules.panelViewEnemy.get();
        if (RunEffectViewEnemy* effect = Effect(); effect && panel && panel->activeInHierarchy())
            effect->StartView(false);
    }
    if (PageMainGame* page = PageMainGame::Current())
        if (Button* pause = page->buttonPause.get()) pause->interactable = true;
    if (GameObject* box = FindBox()) box->SetActive(false);
    if (PageMainGame* page = PageMainGame::Current())
        if (GameObject* box = page->roomBox.get()) box->SetActive(false);
    RaceState("reset");
}

void NetworkMagnager::OnCreatedRoom() {
    GameObject* box = FindBox();
    auto* find = box ? box->GetComponent<MessageFindOpponent>() : nullptr;
    PageMainGame* page = PageMainGame::Current();
    GameObject* lobby = page ? page->networkBox.get() : nullptr;
    // A room asked for by a dialog that has been closed since is not wanted any more.
    if (find && find->isClose && !(lobby && lobby->activeInHierarchy())) {
        CancelRoom();
        return;
    }
    // The creator comes first; KickPlayer and the room dialog count on the guest being at index 1.
    Modules.listNamePlayer = {Modules.namePlayOnline};
    RaceState("created");
}

void NetworkMagnager::OnJoinedRoom() {
    // A room entered from the named lobby shows its room dialog.
    if (PageMainGame* page = PageMainGame::Current()) {
        GameObject* lobby = page->networkBox.get();
        GameObject* box = page->roomBox.get();
        if (lobby && box && lobby->activeInHierarchy() && !box->activeSelf()) {
            box->SetActive(true);
            if (auto* animator = box->GetComponent<Animator>()) animator->SetTrigger("TriOpen");
            // Goes by index and reads components() anew each turn, so a routine that adds a
            // component does not break the loop.
            for (std::size_t i = 0; i < box->components().size(); ++i) box->components()[i]->CallRoutine("CallStart");
        }
    }
    RoomService* room = Service();
    // The master has entered itself in OnCreatedRoom; a guest has to ask to be listed.
    if (!room || room->isMasterClient()) return;
    RaceState("joined");
    room->SendRoomMessage("AskJoinRoom", RoomTarget::MasterClient, {RoomArgument::Text(Modules.namePlayOnline)});
}

void NetworkMagnager::OnLeftRoom() { ResetRoom(); }

void NetworkMagnager::OnPlayerDisconnected(int) {
    if (Modules.startViewOnline)
        if (RunEffectViewEnemy* effect = Effect()) effect->StartView(true);
    CancelRoom();
}

// A link lost during a race adds one to failNow. There is no room left to leave, so the reset is
// called directly.
void NetworkMagnager::OnDisconnected(const std::string&) {
    if (Modules.startViewOnline) ++Modules.failNow;
    ResetRoom();
    RaceState("offline");
}

void NetworkMagnager::OnRandomJoinFailed(const std::string&) {
    if (GameObject* box = FindBox())
        if (auto* find = box->GetComponent<MessageFindOpponent>()) find->RandomJoinFailed();
}

// Picks the handler by message name. An unknown name, a missing argument or a sender other than
// the master where one is required matches no branch, and the message is ignored. AskJoinRoom and
// SendSyncClient come from the guest, so their handlers check instead that this phone is the
// master.
void NetworkMagnager::OnRoomMessage(const RoomMessage& message) {
    RoomService* room = Service();
    if (!room) return;
    // What steers the room is taken from its master only.
    const bool fromMaster = message.sender == room->masterActor();
    const std::string& name = message.name;
    const std::string* text = message.TextAt(0);
    if (name == "AskJoinRoom" && text)
        AskJoinRoom(*text);
    else if (name == "SendJoinRoom" && text && fromMaster)
        SendJoinRoom(*text);
    else if (name == "SendKickPlayer" && text && fromMaster)
        SendKickPlayer(*text);
    else if (name == "SendSyncServer" && fromMaster)
        SendSyncServer();
    else if (name == "SendSyncClient")
        SendSyncClient();
    else if (name == "SendStartGame" && fromMaster)
        SendStartGame();
    else if (name == "SendSyncAvatar" && message.BytesAt(0))
        SendSyncAvatar(*message.BytesAt(0));
    else if (name == "SendNullAvatar")
        SendNullAvatar();
}

// An unknown template name leaves the original null, and MakeSender then makes no copy.
void NetworkMagnager::OnObjectCreated(const RoomObjectInfo& object) {
    GameObject* original = nullptr;
    for (GameObject* t : {tranSyncServer.get(), tranSyncClient.get()})
        if (t && t->name == object.templateName) original = t;
    MakeSender(original, object.id, false);
}

void NetworkMagnager::OnObjectDestroyed(int id) {
    auto it = objects_.find(id);
    // RemoveSender may have dropped the entry already, so an unknown id is no error.
    if (it == objects_.end()) return;
    if (GameObject* o = it->second.get()) scene()->Destroy(o);
    objects_.erase(it);
}

} // namespace zarnivo
