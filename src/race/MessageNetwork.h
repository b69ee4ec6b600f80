#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Task.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "online/ScoreService.h"
#include "text/AllLanguages.h"

#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

namespace zarnivo {

// The named lobby: the open rooms (ten at most), creating and joining a room by name,
// joining any room, and a tab with the races ranking.
class MessageNetwork final : public Component {
    ZARNIVO_COMPONENT(MessageNetwork)
public:
    Ref<GameObject> contentFullA, loadingTextA, contentFullB, loadingTextB;
    Ref<InputField> inputNamePlay, inputNameRoom;
    // Holds one template row named "Item".
    Ref<GameObject> contentListRoom;
    Ref<GameObject> quickMessageBox;
    Ref<Text> textContentMessage;
    glm::vec4 originColorPlay{1.0f}, originColorRoom{1.0f};
    glm::vec4 colorRefused{1.0f, 0.0f, 0.0f, 1.0f};
    Ref<GameObject> panelNetwork, panelRanking;
    // The races ranking: the list template (rows as on the leaderboards page), where the
    // built list is laid out, the row pictures and the list built last.
    Ref<GameObject> listTempMultiPlayer, pointListMultiPlayer, panelTopMultiPlayer;
    std::shared_ptr<AvatarList> listAvatarMultiPlayer;
    bool statusPost = false;
    // Captions shown in the player's language (the inputs' placeholders are found by name).
    Ref<Text> textTitle, textButNetwork, textButRanking, textButCreate, textButRandom;

    static constexpr int kMaxRoomsShown = 10;

    static void describe(Fields<MessageNetwork>& f) {
        f.field("contentFullA", &MessageNetwork::contentFullA);
        f.field("loadingTextA", &MessageNetwork::loadingTextA);
        f.field("contentFullB", &MessageNetwork::contentFullB);
        f.field("loadingTextB", &MessageNetwork::loadingTextB);
        f.field("inputNamePlay", &MessageNetwork::inputNamePlay);
        f.field("inputNameRoom", &MessageNetwork::inputNameRoom);
        f.field("contentListRoom", &MessageNetwork::contentListRoom);
        f.field("quickMessageBox", &MessageNetwork::quickMessageBox);
        f.field("textContentMessage", &MessageNetwork::textContentMessage);
        f.field("panelNetwork", &MessageNetwork::panelNetwork);
        f.field("panelRanking", &MessageNetwork::panelRanking);
        f.field("listTempMultiPlayer", &MessageNetwork::listTempMultiPlayer);
        f.field("pointListMultiPlayer", &MessageNetwork::pointListMultiPlayer);
        f.field("textTitle", &MessageNetwork::textTitle);
        f.field("textButNetwork", &MessageNetwork::textButNetwork);
        f.field("textButRanking", &MessageNetwork::textButRanking);
        f.field("textButCreate", &MessageNetwork::textButCreate);
        f.field("textButRandom", &MessageNetwork::textButRandom);
        f.routine("CallStart", &MessageNetwork::CallStart);
        f.routine("StartShowMessage", &MessageNetwork::CallStart);
        f.routine("UpdateRooms", &MessageNetwork::UpdateRooms);
        f.routine("ButtonCreateRoom", &MessageNetwork::ButtonCreateRoom);
        f.routine("ButtonJoinRandom", &MessageNetwork::ButtonJoinRandom);
        f.routine("ButtonCloseBox", &MessageNetwork::ButtonCloseBox);
        f.routine("ButtonNetwork", &MessageNetwork::ButtonNetwork);
        f.routine("ButtonRanking", &MessageNetwork::ButtonRanking);
        f.routine("HideQuickMessage", &MessageNetwork::HideQuickMessage);
        f.routine("ReturnColorPlay", &MessageNetwork::ReturnColorPlay);
        f.routine("ReturnColorRoom", &MessageNetwork::ReturnColorRoom);
        f.routine("PostDataMultiplayer", &MessageNetwork::PostDataMultiplayer);
    }

    void CallStart();
    void UpdateRooms();
    void ButtonCreateRoom();
    void ButtonJoinRandom();
    void ButtonJoinSelect(const std::string& nameRoom);
    void ButtonCloseBox();
    void ButtonNetwork();
    void ButtonRanking();
    bool CheckAndSavePlay();
    bool CheckAndSaveRoom();
    void ShowQuickMessage(const std::string& messageInput, float timeHide);
    void HideQuickMessage();
    void ReturnColorPlay();
    void ReturnColorRoom();
    // Waits for the score post that carries the race tallies, then fetches the ranking.
    void PostDataMultiplayer();
    // Puts a caption in the player's language and its font.
    static void SetLabel(Text* label, const TextList& list);

protected:
    void Update() override;

private:
    Task LoadRanking();
    void BuildRanking(const std::vector<RankingRow>& rows);
    // The placeholder text of an input, whose colour tells a refused name.
    static Text* Placeholder(InputField* input);
    bool listShown_ = false;
};

} // namespace zarnivo
