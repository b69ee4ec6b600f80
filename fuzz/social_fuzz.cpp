// The social network's JSON replies: score lists, the player's first name and the raw
// result of an invitation. Any bytes give entries, a name or coins within the day's cap,
// never a crash. The first byte picks the reply.
#include "core/Modules.h"
#include "platform/SocialNetwork.h"
#include "social/FacebookController.h"
#include "social/MessageInviteFB.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace zarnivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string reply(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
    case 0:
        for (const FacebookScore& entry : FacebookController::DeserializeScores(reply))
            (void)entry.name.find(' ');
        break;
    case 1: {
        FacebookController controller;
        Modules.fbName = "Before";
        SocialRequest result;
        result.done = result.ok = true;
        result.body = reply;
        controller.DisplayUsername(result);
        if (Modules.fbName.empty() && reply.find("\"first_name\"") == std::string::npos) __builtin_trap();
        break;
    }
    default: {
        Modules.totalCoin = 0;
        Modules.coinMaxInvite = 5000;
        MessageInviteFB::RewardInviteFB(reply);
        // Never more than the cap, never less than nothing, and what is paid leaves the cap.
        if (Modules.totalCoin < 0 || Modules.totalCoin > 5000 || Modules.totalCoin + Modules.coinMaxInvite != 5000)
            __builtin_trap();
        break;
    }
    }
    return 0;
}
