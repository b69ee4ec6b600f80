/*
 * Posts the run's score to the social network and reads scores back. PostScore(true) first has
 * GetScores fetch the player's own stored score; HandleScores then decides which score is the
 * better one and calls PostScore(false), which sends it. With checkScore false, GetScores fetches
 * the friends board instead, and HandleScores builds the visible list and, if asked, the opponents
 * for the run. The member checkScore carries the mode between these steps, while isPostDone and
 * isGetDone tell pollers that a step has ended, not that it succeeded.
 */
#include "social/FacebookController.h"

#include "core/Modules.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/AvatarReply.h"
#include "platform/Platform.h"

#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>

namespace zarnivo {
namespace {

// A score as the reply gives it: a number, or its decimal text.
std::string ScoreText(const nlohmann::json& value) {
    // Tested before the float case so that whole numbers keep all their digits.
    if (value.is_number_integer()) return std::to_string(value.get<long long>());
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // The fraction is cut off, so 1250.75 becomes "1250". The clamp keeps the cast inside the
        // range of long long, and infinity or NaN gives "0".
        return std::isfinite(d) ? std::to_string(static_cast<long long>(std::clamp(d, -1e15, 1e15))) : "0";
    }
    if (value.is_string()) return value.get<std::string>();
    return "0";
}

// "Ann Lee" gives "Ann". Without a space, find returns npos and substr takes the whole name.
std::string FirstWord(const std::string& name) {
    return name.substr(0, name.find(' '));
}

void SetChildText(GameObject* row, const char* child, const std::string& value) {
    if (GameObject* object = GetChildObject(row, child))
        if (Text* text = object->GetComponent<Text>()) text->text = value;
}

} // namespace

// Malformed JSON or a missing "data" list gives an empty result, not an exception. An entry needs
// a "user" object to count; a missing score is read as "0", and a missing name or id stays empty.
std::vector<FacebookScore> FacebookController::DeserializeScores(const std::string& response) {
    std::vector<FacebookScore> scores;
    const nlohmann::json reply = nlohmann::json::parse(response, nullptr, false);
    if (!reply.is_object() || !reply.contains("data") || !reply["data"].is_array()) return scores;
    for (const nlohmann::json& entry : reply["data"]) {
        if (!entry.is_object() || !entry.contains("user") || !entry["user"].is_object()) continue;
        const nlohmann::json& user = entry["user"];
        FacebookScore score;
        score.score = Modules.IntParseFast(entry.contains("score") ? ScoreText(entry["score"]) : "0");
        if (user.contains("name") && user["name"].is_string()) score.name = user["name"].get<std::string>();
        if (user.contains("id") && user["id"].is_string()) score.id = user["id"].get<std::string>();
        scores.push_back(std::move(score));
    }
    return scores;
}

// With `check` set nothing is sent yet: the post follows from HandleScores once the stored score
// is known. Clearing checkScore in the second pass also turns the next GetScores into a board
// fetch.
void FacebookController::PostScore(bool check) {
    if (check) {
        checkScore = true;
        GetScores();
        return;
    }
    checkScore = false;
    if (!IsLoggedIn()) return;
    // When the stored score is not beaten, that same score is sent again: the stored value stays
    // as it was and isPostDone still gets set by the reply.
    const int score = postNewScore ? static_cast<int>(std::lround(Modules.totalScore)) : oldScore;
    When(Network()->API("/me/scores", GraphMethod::POST, {{"score", std::to_string(score)}}),
         [this](const SocialRequest& r) {
             std::cerr << "zarnivo: score posted to the social network: " << (r.ok ? r.body : r.error) << "\n";
             // Set after a failed post as well, so that whoever waits for the flag goes on.
             isPostDone = true;
         });
}

void FacebookController::GetScores() {
    // Not logged in: nothing happens, the leaderboards and the opponent loader ask again.
    if (!IsLoggedIn()) return;
    const std::string path =
        checkScore ? "/" + Network()->UserId() + "/scores" : "/app/scores?fields=score,user.limit(30)";
    When(Network()->API(path, GraphMethod::GET, {}), [this](const SocialRequest& r) { HandleScores(r); });
}

void FacebookController::HandleScores(const SocialRequest& result) {
    // The mode is read when the reply arrives, so checkScore must still hold the value that
    // GetScores built its path from.
    const bool check = checkScore;
    // Opponents come only from a board fetch, never from the read of the player's own score.
    const bool opponents = getEnemy && Modules.countryEnemy != 1 && !check;
    // The three lists are parallel, one index per opponent, so they are cleared and filled
    // together. A failed fetch leaves them empty.
    if (opponents) {
        Modules.fbNameEnemy.clear();
        Modules.fbHighScore.clear();
        Modules.fbAvatarEnemy.clear();
    }
    // A failed request is passed on as an empty text, which parses to an empty list.
    scoresList = DeserializeScores(result.ok ? result.body : std::string());
    // A failed fetch leaves the board that is shown; the next opening of the page asks again.
    if (result.ok || check) BuildFriendsList(scoresList);
    const std::string self = Network() ? Network()->UserId() : std::string();
    // A player who never posted has no stored score: it counts as 0.
    if (check && result.ok) oldScore = 0;
    for (const FacebookScore& entry : scoresList) {
        // Only friends at or above the run's score become opponents: with a total of 1200, a
        // friend at 1200 is taken and one at 1199 is not.
        if (opponents && entry.id != self && static_cast<float>(entry.score) >= Modules.totalScore) {
            Modules.fbNameEnemy.push_back(FirstWord(entry.name));
            Modules.fbHighScore.push_back(static_cast<float>(entry.score));
            Modules.fbAvatarEnemy.push_back(GetPictureURL(entry.id));
        }
        // If the reply has several entries, the last one counts.
        if (check) oldScore = entry.score;
    }
    if (!check) {
        // Set for a failed fetch too. getEnemy is used up here, so a later fetch leaves the
        // opponent lists alone until it is set again.
        isGetDone = true;
        getEnemy = false;
        return;
    }
    if (!result.ok) {
        // Without the stored score a post could overwrite a better one with a lower score:
        // nothing is posted this time, and the friends board is fetched all the same.
        std::cerr << "zarnivo: the stored social score could not be read: " << result.error << "\n";
        isPostDone = true;
        return;
    }
    // Compared before rounding: a stored 99 against 99.5 gives true, and PostScore sends 100. A
    // stored 100 against 99.5 gives false, and 100 is sent again.
    postNewScore = static_cast<float>(oldScore) < Modules.totalScore;
    PostScore(false);
}

// Replaces the old list with a new copy of the template. The reference and the picture slots are
// cleared before the early return, so without a template no stale list stays referenced.
void FacebookController::BuildFriendsList(const std::vector<FacebookScore>& scores) {
    Scene* s = scene();
    if (GameObject* old = panelGetInfo.get(); old && s) s->Destroy(old);
    panelGetInfo = nullptr;
    listAvatarFriend.clear();
    const GameObject* templ = panelListFriend.get();
    if (!templ || !s) return;
    GameObject* list = s->Instantiate(*templ, nullptr);
    panelGetInfo = list;
    GameObject* content = GetChildObject(list, "Content");
    GameObject* item = content ? GetChildObject(content, "Item") : nullptr;
    if (!item) return;
    HttpClient* http = Platform::Current().http;
    for (std::size_t line = 0; line < scores.size(); ++line) {
        // The template's own "Item" serves as the first row and is the source for the others.
        // Copies carry the first row's texts, which are overwritten below. With no scores, "Item"
        // stays as the template has it.
        GameObject* row = line == 0 ? item : s->Instantiate(*item, content);
        // Colours the second, fourth and further even rows. The first row keeps its own colour, so
        // the copies start with it too.
        if (line % 2 == 1)
            if (Image* background = row->GetComponent<Image>()) background->color = Modules.colorListLine;
        SetChildText(row, "Name", FirstWord(scores[line].name));
        SetChildText(row, "Score", std::to_string(scores[line].score));
        SetChildText(row, "Index", std::to_string(line + 1));
        // The slot is added before the download starts and before the `continue`, so slot and row
        // numbers agree even without an HTTP client.
        listAvatarFriend.emplace_back();
        if (!http) continue;
        // The row's picture is kept only if the row is still there when it arrives.
        Ref<GameObject> shown(row);
        StartCoroutine(DownloadAvatar(*http, GetPictureURL(scores[line].id),
                                      [this, shown, line](AvatarPicture avatar) {
                                          GameObject* r = shown.get();
                                          // The bounds test is needed because a rebuild clears the
                                          // slots, and the new list may be shorter.
                                          if (!r || line >= listAvatarFriend.size()) return;
                                          listAvatarFriend[line] = std::move(avatar.corner);
                                          // The row's avatar shows the downloaded corner.
                                          if (GameObject* a = r->Find("Avatar"))
                                              if (Image* image = a->GetComponent<Image>())
                                                  image->picture = ImageCodec::ToPicture(listAvatarFriend[line]);
                                      }));
    }
}

} // namespace zarnivo
