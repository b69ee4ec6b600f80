#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Task.h"
#include "platform/ImageCodec.h"
#include "platform/SocialNetwork.h"

#include <string>
#include <vector>

namespace zarnivo {

// One row of a score reply: the friend's (or the player's own) stored score.
struct FacebookScore {
    int score = 0;
    std::string name;
    std::string id;
};

// The player's social-network side: login and the first-login bonus, the player's name
// and picture, the friends board kept in the network's per-application scores, and the
// shares and invitations of the menu. Lives on an object that survives scene changes and
// is reached through Modules.facebookController.
class FacebookController final : public Component {
    ZARNIVO_COMPONENT(FacebookController)
public:
    // Template of the friends list ("Content" holding the row "Item"), and the list built
    // from it, which the leaderboards page moves into its friends tab.
    Ref<GameObject> panelListFriend;
    Ref<GameObject> panelGetInfo;
    bool isPostDone = false;
    bool isGetDone = false;
    // Opponent mode: the next friends fetch also fills the run's opponent lists.
    bool getEnemy = true;
    // The next fetch reads only the player's own stored score.
    bool checkScore = true;
    int oldScore = 0;
    bool postNewScore = true;
    std::vector<FacebookScore> scoresList;
    // The player's picture (its lower-left 128 x 128) once it arrived; the friends' row
    // pictures, one slot per row of the built list.
    RgbaImage fbMyAvatar;
    std::vector<RgbaImage> listAvatarFriend;

    static void describe(Fields<FacebookController>& f) {
        f.field("panelListFriend", &FacebookController::panelListFriend);
        // What the leaderboards page and the opponent list read and reset by name.
        f.field("panelGetInfo", &FacebookController::panelGetInfo);
        f.field("isPostDone", &FacebookController::isPostDone);
        f.field("isGetDone", &FacebookController::isGetDone);
        f.field("getEnemy", &FacebookController::getEnemy);
        f.field("checkScore", &FacebookController::checkScore);
        f.routine("FBlogin", &FacebookController::FBlogin);
        f.routine("PostScore", &FacebookController::PostScoreChecked);
        f.routine("GetScores", &FacebookController::GetScores);
        f.routine("ShareWithFriends", &FacebookController::ShareWithFriends);
        f.routine("InviteFriends", &FacebookController::InviteFriends);
        f.routine("ClickShareFB", &FacebookController::ClickShareFB);
        f.routine("InviteFacebook", &FacebookController::InviteFacebook);
        f.routine("OnApplicationResume", &FacebookController::OnApplicationResume);
    }

    // The network the controller talks to; none means every request waits as logged out.
    static SocialNetwork* Network() { return SocialNetwork::Current(); }
    static bool IsLoggedIn();
    // The controller on Modules.facebookController, if there is one.
    static FacebookController* Find();

    void FBlogin();
    void PostScore(bool check);
    // The score post as callers by name ask for it: the stored score is read first.
    void PostScoreChecked() { PostScore(true); }
    void GetScores();
    void DisplayUsername(const SocialRequest& result);
    void DisplayProfilePic(const SocialRequest& result);
    // The reply's "data" list; malformed entries are skipped.
    static std::vector<FacebookScore> DeserializeScores(const std::string& response);
    static std::string GetPictureURL(const std::string& facebookID, int width = 128, int height = 128,
                                     const std::string& type = "");
    void ShareWithFriends();
    void InviteFriends();
    void OnApplicationResume();

    // The menu's share: the link to the game, then the sharing hero (RewardShareFB).
    void ClickShareFB();
    // Sends the invitation of the menu's texts; with `reward` its recipients pay coins.
    void SendInvite(bool reward);
    // The menu's invite once the day's invitation coins are used up: no coins.
    void InviteFacebook() { SendInvite(false); }
    // The share's description and text in the current language, as they are sent.
    static std::string ShareDescription();
    static std::string ShareText();

private:
    void Start() override;
    void Update() override;

    // Runs `then` with the request's result once it is done, on this (surviving) object.
    void When(SocialHandle request, std::function<void(const SocialRequest&)> then);
    Task Await(SocialHandle request, std::function<void(const SocialRequest&)> then);
    void RefreshLoggedIn();
    void OnLogin(const SocialRequest& result);
    void HandleScores(const SocialRequest& result);
    void BuildFriendsList(const std::vector<FacebookScore>& scores);
};

// The global share routines of the menu.
void ClickShareFB();
void RewardShareFB(bool result);
bool CheckReceivedFB();

} // namespace zarnivo
