/*
 * Fills the three opponent lists in `Modules` for the next run, after the player's own score has
 * been posted. Country mode fetches the ranking and filters it here; friends mode drives the
 * social controller through flags and calls. The steps wait for each other by polling: a routine
 * whose condition is not met invokes itself again a second later.
 */
#include "online/LoadListEnemy.h"

#include "core/Modules.h"
#include "online/ScoreForms.h"
#include "online/ScoreService.h"
#include "online/SocialLink.h"

namespace zarnivo {

void LoadListEnemy::CallStart() {
    // What the last reset started belongs to the last run: a late board must not fill
    // this run's opponents.
    CancelInvoke();
    StopAllCoroutines();
    statusPost = false;
    // The three lists are parallel: entry i of each describes the same opponent, so they are
    // cleared and filled together.
    Modules.fbNameEnemy.clear();
    Modules.fbHighScore.clear();
    Modules.fbAvatarEnemy.clear();
    if (Modules.countryEnemy == 1) {
        StartCoroutine(ScoreService::PostScore(&statusPost));
        Invoke("PostScoreWorld", 0.0f);
        return;
    }
    const SocialLink social(fbController);
    // Lowered before the polls start, or a flag left from an earlier post would let GetScoreFBNew
    // ask too soon.
    social.SetFlag("isPostDone", false);
    social.SetFlag("isGetDone", false);
    social.SetFlag("getEnemy", true);
    Invoke("PostScoreFBNew", 0.0f);
    Invoke("GetScoreFBNew", 0.0f);
}

void LoadListEnemy::PostScoreWorld() {
    if (!statusPost) {
        Invoke("PostScoreWorld", 1.0f);
        return;
    }
    StartCoroutine(LoadCountryEnemies());
}

Task LoadListEnemy::LoadCountryEnemies() {
    std::optional<std::vector<RankingRow>> rows;
    Task fetch = ScoreService::FetchRanking(Modules.linkGetCountry,
                                            CountryRankingForm(ScoreService::StoredCountry()), &rows);
    co_await fetch;
    if (!rows) co_return;
    for (const RankingRow& row : *rows) {
        const std::optional<long long> score = row.scoreValue();
        // With a best score of 1500, a row of 1500 is kept, 1499 is skipped, and so is a row whose
        // score cannot be read.
        if (!score || static_cast<double>(*score) < static_cast<double>(Modules.totalScore)) continue;
        Modules.fbNameEnemy.push_back(row.name);
        Modules.fbHighScore.push_back(static_cast<float>(*score));
        Modules.fbAvatarEnemy.push_back(row.avatar);
    }
}

void LoadListEnemy::PostScoreFBNew() {
    const SocialLink social(fbController);
    if (!social.LoggedIn()) {
        Invoke("PostScoreFBNew", 1.0f);
        return;
    }
    social.Call("PostScore");
}

void LoadListEnemy::GetScoreFBNew() {
    const SocialLink social(fbController);
    if (!social.Flag("isPostDone")) {
        Invoke("GetScoreFBNew", 1.0f);
        return;
    }
    // Lowered once used, so that the next wait needs a new post.
    social.SetFlag("isPostDone", false);
    social.SetFlag("checkScore", false); // the friends' scores now, not the player's own
    social.Call("GetScores");
}

} // namespace zarnivo
