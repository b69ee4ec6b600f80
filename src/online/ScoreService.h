#pragma once

#include "engine/Ref.h"
#include "engine/Task.h"
#include "online/ScoreReplies.h"
#include "platform/HttpForm.h"
#include "platform/ImageCodec.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zarnivo {

class Image;

// Pictures downloaded for the rows of one board, one slot per row; a slot stays empty
// while its picture is on its way or when the download failed.
using AvatarList = std::vector<std::optional<RgbaImage>>;

// The requests the leaderboards and the opponent list send to the score service, each a
// background task of its owner that reports through what it is handed.
struct ScoreService {
    // The country code the player is grouped under, as stored; empty when none is.
    static std::string StoredCountry();

    // Posts the best score with the race tallies. `statusPost` ends true when the service
    // stored it, or when this device cannot post at all (an identifier of "Null"); false
    // for a refusal, a transport failure or an offline game. The tallies that went out are
    // taken off once stored, so races finished while the post was on its way still count.
    static Task PostScore(bool* statusPost);

    // Sends a ranking form; `rows` ends up with the rows, or nothing when the fetch failed.
    static Task FetchRanking(std::string link, HttpForm form, std::optional<std::vector<RankingRow>>* rows);

    // Downloads a row's avatar, checking every 0.1 s, and keeps its lower-left 128 x 128
    // part in slot `index` of `list` while the row's widget still exists. "Null" is not
    // an address: nothing is asked for.
    static Task DownloadAvatar(std::string url, std::size_t index, Ref<Image> widget,
                               std::shared_ptr<AvatarList> list);
};

} // namespace zarnivo
