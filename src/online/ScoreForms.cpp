/*
 * Builds the form fields for each score-service request. Score posts and rankings name the same
 * table, and the rankings share one base form.
 */
#include "online/ScoreForms.h"

#include <cmath>
#include <cstdio>

namespace zarnivo {
namespace {

constexpr const char* kScoreTable = "useZarnivo";

HttpForm RankingForm() {
    return {{"table", kScoreTable}, {"limit", std::to_string(kRankingLimit)}};
}

} // namespace

std::string ScoreText(float score) {
    // Written as a negated comparison so that NaN, which compares false with everything, also
    // gives "0".
    if (!(score > 0) || !std::isfinite(score)) return "0";
    const double value = score;
    double whole = std::floor(value);
    const double rest = value - whole;
    // A half moves up only from an odd whole part: 2.5 has whole 2 and stays, 3.5 has whole 3 and
    // becomes 4.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", whole);
    return text;
}

std::string OrNull(const std::string& text) {
    return text.empty() ? "Null" : text;
}

HttpForm PostScoreForm(const ScorePost& post) {
    return {
        {"table", kScoreTable},
        {"idUser", post.idUser},
        {"name", post.name},
        {"avatar", OrNull(post.avatar)},
        {"score", ScoreText(post.totalScore)},
        {"country", OrNull(post.country)},
        {"win", std::to_string(post.win)},
        {"lose", std::to_string(post.lose)},
        {"fail", std::to_string(post.fail)},
    };
}

HttpForm WorldRankingForm() {
    return RankingForm();
}

HttpForm RaceRankingForm() {
    return RankingForm();
}

HttpForm CountryRankingForm(const std::string& country) {
    HttpForm form = RankingForm();
    // Appended last, which keeps the wire order table, limit, country.
    form.push_back({"country", OrNull(country)});
    return form;
}

HttpForm MissionForm() {
    return {{"table", "MissionsKavo"}};
}

HttpForm ChallengeForm() {
    return {{"table", "ChallengeKavo"}};
}

} // namespace zarnivo
