#pragma once

#include "platform/HttpForm.h"

#include <string>

namespace zarnivo {

// The forms the game posts to the score service's scripts, fields in wire order.

// What a score post carries, as the game holds it.
struct ScorePost {
    std::string idUser; // the device's unique identifier
    std::string name;   // display name, sent as it is
    std::string avatar; // picture address; empty is sent as "Null"
    float totalScore = 0;
    std::string country;             // stored country code; empty is sent as "Null"
    int win = 0, lose = 0, fail = 0; // race tallies since the last accepted post
};

// The score as the service stores it: the nearest integer, halves to even (2.5 → "2",
// 3.5 → "4"). Below zero, infinite or not a number counts as 0.
std::string ScoreText(float score);

// Empty text goes on the wire as "Null", the service's word for "none".
std::string OrNull(const std::string& text);

// "PostScoreVK.php": table, idUser, name, avatar, score, country, win, lose, fail.
HttpForm PostScoreForm(const ScorePost& post);
// "GetScoreVK.php" (world) and "GetDataMultiplayerVK.php" (races): table, limit.
HttpForm WorldRankingForm();
HttpForm RaceRankingForm();
// "GetScoreCountryVK.php": table, limit, country (empty → "Null").
HttpForm CountryRankingForm(const std::string& country);
// "GetMissions.php" and "GetChallenge.php": table.
HttpForm MissionForm();
HttpForm ChallengeForm();

// Rows asked for per ranking; the boards never show more.
inline constexpr int kRankingLimit = 30;

} // namespace zarnivo
