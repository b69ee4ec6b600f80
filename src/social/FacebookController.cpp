/*
 * Connects the game to the current social network: it starts the network, logs the player in, pays
 * a one-time login bonus and copies the player's id, name and picture link into Modules. Requests
 * are asynchronous: When starts a coroutine that waits for the request and then hands its result
 * to a callback. Start and OnLogin both end in RefreshLoggedIn, which asks for the name and the
 * picture. The network is looked up anew for each use and may be absent.
 */
#include "social/FacebookController.h"

#include "core/Modules.h"
#include "core/SaveBatch.h"
#include "engine/Scene.h"
#include "engine/ui/RoutineTarget.h"
#include "engine/ui/Text.h"

#include <iostream>
#include <nlohmann/json.hpp>

namespace zarnivo {

// The order of the three tests matters: the null test comes first, and the session is asked for
// only once the network is initialized.
bool FacebookController::IsLoggedIn() {
    SocialNetwork* network = Network();
    return network && network->IsInitialized() && network->IsLoggedIn();
}

FacebookController* FacebookController::Find() {
    GameObject* object = Modules.facebookController.get();
    return object ? object->GetComponent<FacebookController>() : nullptr;
}

// Publishes this object first, because Find reaches the controller through Modules. The profile is
// read at once if the network is ready, otherwise when Init is done.
void FacebookController::Start() {
    Modules.facebookController = &gameObject();
    SocialNetwork* network = Network();
    if (!network) return;
    if (!network->IsInitialized()) {
        When(network->Init(), [this](const SocialRequest&) { RefreshLoggedIn(); });
    } else {
        network->ActivateApp();
        RefreshLoggedIn();
    }
}

void FacebookController::OnApplicationResume() {
    SocialNetwork* network = Network();
    if (!network) return;
    if (!network->IsInitialized())
        When(network->Init(), [](const SocialRequest&) {
            // The network is looked up again here, since it may have gone by the time Init is
            // done.
            if (SocialNetwork* n = Network()) n->ActivateApp();
        });
    else
        network->ActivateApp();
}

void FacebookController::Update() {
    if (SocialNetwork* network = Network()) network->Poll();
}

// Both parameters are taken by value so that they live in the coroutine while it is suspended;
// references to the caller's temporaries would dangle. `then` runs once, for a failed request too,
// so each callback has to check `ok` itself where it matters.
Task FacebookController::Await(SocialHandle request, std::function<void(const SocialRequest&)> then) {
    while (!request->done) co_await NextFrame{};
    then(*request);
}

void FacebookController::When(SocialHandle request, std::function<void(const SocialRequest&)> then) {
    StartCoroutine(Await(std::move(request), std::move(then)));
}

// Name and picture are separate requests, so one can fail without holding back the other.
void FacebookController::RefreshLoggedIn() {
    if (!IsLoggedIn()) return;
    SocialNetwork& network = *Network();
    When(network.API("/me?fields=first_name", GraphMethod::GET, {}),
         [this](const SocialRequest& r) { DisplayUsername(r); });
    When(network.API("/me/picture?type=square&height=128&width=128", GraphMethod::GET, {}),
         [this](const SocialRequest& r) { DisplayProfilePic(r); });
    Modules.fbID = network.UserId();
}

void FacebookController::DisplayUsername(const SocialRequest& result) {
    if (!result.ok) {
        std::cerr << "zarnivo: the social network did not give the player's name: " << result.error << "\n";
        return;
    }
    // With the last argument false a malformed body throws nothing; it gives a discarded value,
    // which fails the is_object test below.
    const nlohmann::json reply = nlohmann::json::parse(result.body, nullptr, false);
    if (!reply.is_object() || !reply.contains("first_name") || !reply["first_name"].is_string()) {
        std::cerr << "zarnivo: the social network's name reply has no first name\n";
        return;
    }
    Modules.fbName = reply["first_name"].get<std::string>();
}

void FacebookController::DisplayProfilePic(const SocialRequest& result) {
    if (!result.ok) return;
    // A picture that can't be decoded leaves both the old avatar and the old link in place.
    const std::optional<RgbaImage> picture = ImageCodec::Decode(result.body);
    if (!picture) return;
    fbMyAvatar = ImageCodec::CropLowerLeft(*picture);
    Modules.fbLinkAvatar = GetPictureURL(Modules.fbID);
}

void FacebookController::FBlogin() {
    SocialNetwork* network = Network();
    if (!network || !network->IsInitialized()) return;
    When(network->LogInWithReadPermissions({"user_friends", "public_profile", "email"}),
         [this](const SocialRequest& r) { OnLogin(r); });
}

void FacebookController::OnLogin(const SocialRequest& result) {
    // An `ok` request alone is not enough: the bonus also needs a live session.
    if (result.ok && IsLoggedIn()) {
        // Its result changes nothing: without it the score posts are refused, and that is all.
        Network()->LogInWithPublishPermissions({"publish_actions"});
        // The flag makes the 10000 coins a one-time payment: it turns to "Yes" here, and later
        // logins skip the block.
        if (Modules.bonusFacebook == "No") {
            {
                // The coins and the flag that they were paid land together.
                const SaveBatch batch;
                Modules.totalCoin += 10000;
                Modules.SaveCoin();
                Modules.bonusFacebook = "Yes";
                Modules.SaveBonusFacebook();
            }
            // If the achievement page is open, its coin display is asked to show the new total.
            if (GameObject* page = Modules.containAchievement.get(); page && page->activeInHierarchy()) {
                GameObject* camera = GetChildObject(page, "MainCamera");
                RoutineTarget::Call(camera, "ShowTotalCoin");
            }
        }
    }
    // Also runs after a failed login; RefreshLoggedIn returns by itself when there is no session.
    RefreshLoggedIn();
}

// For id "42" and the default arguments this gives the graph address followed by
// "42/picture?g&width=128&height=128". The leading "g" lets each parameter start with "&". Without
// a network the address part is empty.
std::string FacebookController::GetPictureURL(const std::string& facebookID, int width, int height,
                                              const std::string& type) {
    const SocialNetwork* network = Network();
    std::string url = (network ? network->GraphUrl() : std::string()) + facebookID + "/picture?g";
    url += "&width=" + std::to_string(width) + "&height=" + std::to_string(height);
    if (!type.empty()) url += "&type=" + type;
    return url;
}

void FacebookController::ShareWithFriends() {
    if (!Network()) return;
    Network()->FeedShare("Name", "CAP", "DES", "");
}

void FacebookController::InviteFriends() {
    if (!Network()) return;
    Network()->AppRequest("This game is awesome, join me. now.", 100, "", "Invite your friends to join you");
}

} // namespace zarnivo
