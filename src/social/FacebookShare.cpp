#include "social/FacebookController.h"

#include "core/Modules.h"
#include "social/MessageInviteFB.h"
#include "text/AllLanguages.h"

#include <algorithm>
#include <charconv>

namespace zarnivo {
namespace {

const std::string& Say(const TextList& list) {
    return AllLanguages::Text(list, Modules.indexLanguage);
}

// The score as the description shows it: its shortest decimal form ("1250", "99.5").
std::string ScoreWords(float score) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, score).ptr;
    return std::string(buffer, end);
}

// Two sentences as one text. The game's description already ends with its full stop in
// most languages; a second one would show as "game.. I scored".
std::string JoinSentences(const std::string& first, const std::string& second) {
    static const char* const kEnds[] = {".", "!", "?", "\xE3\x80\x82" /* 。 */, "\xD8\x9F" /* ؟ */};
    for (const char* end : kEnds) {
        const std::string_view e(end);
        if (first.size() >= e.size() && first.compare(first.size() - e.size(), e.size(), e) == 0)
            return first + " " + second;
    }
    return first + ". " + second;
}

} // namespace

std::string FacebookController::ShareDescription() {
    return Say(AllLanguages::menuInforStart) + " " + ScoreWords(Modules.totalScore) + " " +
           Say(AllLanguages::menuInforEnd);
}

std::string FacebookController::ShareText() {
    return JoinSentences(Say(AllLanguages::menuInforDetail), ShareDescription());
}

void FacebookController::ClickShareFB() {
    SocialNetwork* network = Network();
    if (!network) return;
    ShareLinkContent content;
    content.contentUrl = Modules.linkChange + Modules.linkStoreGame;
    content.title = "Quobble";
    content.description = ShareText();
    content.photoUrl = Modules.linkIconGame;
    When(network->ShareLink(content), [](const SocialRequest& r) { RewardShareFB(r.ok); });
}

void FacebookController::SendInvite(bool reward) {
    SocialNetwork* network = Network();
    if (!network) return;
    SocialHandle request =
        network->AppRequest(Say(AllLanguages::menuMessageInvite), 100, "", Say(AllLanguages::menuTitleInvite));
    // The dialog closes at once; the controller, which stays, waits for the recipients.
    if (reward) When(std::move(request), [](const SocialRequest& r) { MessageInviteFB::RewardInviteFB(r.body); });
}

void ClickShareFB() {
    if (FacebookController* controller = FacebookController::Find()) controller->ClickShareFB();
}

void RewardShareFB(bool result) {
    // A cancelled or failed share still earns the hero: the player tried.
    (void)result;
    if (CheckReceivedFB()) return;
    Modules.listHeroUnlock.push_back(Modules.codeHeroReward);
    Modules.SaveListHeroUnlock();
}

bool CheckReceivedFB() {
    const std::vector<std::string>& unlocked = Modules.listHeroUnlock;
    return std::find(unlocked.begin(), unlocked.end(), Modules.codeHeroReward) != unlocked.end();
}

} // namespace zarnivo
