/*
 * Shows the invitation dialog and pays coins for the invitations sent. The invite button hands the
 * request to the controller and closes the dialog, so payment comes later, through the static
 * RewardInviteFB, which needs no dialog instance.
 */
#include "social/MessageInviteFB.h"

#include "core/Modules.h"
#include "engine/GameObject.h"
#include "social/FacebookController.h"
#include "social/FacebookDialog.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace zarnivo {
namespace {

// How many recipients the reply names: "to" as ids separated by ",", or as a list.
long long Recipients(const nlohmann::json& to) {
    if (to.is_array()) return static_cast<long long>(to.size());
    if (!to.is_string()) return 0;
    const std::string& ids = to.get_ref<const std::string&>();
    if (ids.empty()) return 0;
    // Ids are counted by their separators: "a,b,c" has two commas and gives 3.
    return 1 + std::count(ids.begin(), ids.end(), ',');
}

} // namespace

void MessageInviteFB::StartShowMessage() {
    FacebookDialog::Fill(textTitle, AllLanguages::menuInvite, textNote, AllLanguages::menuNoteInvite, textButton,
                         AllLanguages::menuButtonInvite);
}

void MessageInviteFB::ButtonInviteClick() {
    // Without a controller no invitation is sent, but the dialog still closes.
    if (FacebookController* controller = FacebookController::Find()) controller->SendInvite(true);
    FacebookDialog::Close(gameObject());
}

void MessageInviteFB::ButtonCloseClick() {
    FacebookDialog::Close(gameObject());
}

void MessageInviteFB::RewardInviteFB(const std::string& result) {
    const nlohmann::json reply = nlohmann::json::parse(result, nullptr, false);
    if (!reply.is_object() || !reply.contains("to")) return;
    const long long count = Recipients(reply["to"]);
    if (count <= 0) return;
    // With 3 recipients at 100 coins and 250 left for the day, 250 is paid and 0 remains. The
    // product is made in long long, so a long list can't overflow an int.
    const long long earned = std::min<long long>(count * Modules.coinBonusInvite, Modules.coinMaxInvite);
    // A negative allowance must not take coins away.
    const int reward = static_cast<int>(std::max<long long>(earned, 0));
    Modules.totalCoin += reward;
    Modules.SaveCoin();
    // Lowered by what was really paid, so later invitations share the same allowance.
    Modules.coinMaxInvite -= reward;
    Modules.SaveCheckInviteFB();
}

} // namespace zarnivo
