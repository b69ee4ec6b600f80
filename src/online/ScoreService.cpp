/*
 * Runs the score service's requests as coroutines that read their settings and player data from
 * Modules and report through pointers or a shared list. Each sets its result to the failure value
 * before it can suspend or give up, so an early exit needs no further handling. Objects behind the
 * raw result pointers must live until the task ends.
 */
#include "online/ScoreService.h"

#include "core/Modules.h"
#include "core/SaveLoadData.h"
#include "engine/ui/Image.h"
#include "online/ScoreForms.h"
#include "online/ScoreRequest.h"
#include "platform/Platform.h"

#include <algorithm>

namespace zarnivo {
namespace {

constexpr float kAvatarCheckSeconds = 0.1f;

// Takes off what a stored post carried, never going below zero.
void TakeOff(int& tally, int sent) {
    // With 2 sent and 3 counted by the time the reply arrives, 1 is left. If two overlapping posts
    // both carried the same 2, the second stops at 0 instead of reaching -2.
    tally = std::max(0, tally - sent);
}

} // namespace

std::string ScoreService::StoredCountry() {
    return SaveLoadData::LoadData("CodeCountry", true);
}

Task ScoreService::PostScore(bool* statusPost) {
    Platform& platform = Platform::Current();
    // A platform without a device object is treated like one whose identifier is "Null".
    const std::string id = platform.device ? platform.device->deviceUniqueIdentifier() : "Null";
    if (id == "Null") {
        *statusPost = true;
        co_return;
    }
    *statusPost = false;
    if (!platform.http) co_return;
    // A snapshot taken before the wait; the same numbers are subtracted afterwards, whatever
    // Modules holds by then.
    const ScorePost post{id,
                         Modules.fbName,
                         Modules.fbLinkAvatar,
                         Modules.totalScore,
                         StoredCountry(),
                         Modules.winNow,
                         Modules.loseNow,
                         Modules.failNow};
    const HttpHandle request = platform.http->PostForm(Modules.linkPost, PostScoreForm(post));
    Task reply = AwaitReply(request, Modules.requestTime, Modules.maxTime);
    co_await reply;
    // A refused post leaves the tallies untouched, so the next one carries them again.
    if (!IsDone(ReplyText(*request))) co_return;
    *statusPost = true;
    TakeOff(Modules.winNow, post.win);
    TakeOff(Modules.loseNow, post.lose);
    TakeOff(Modules.failNow, post.fail);
}

Task ScoreService::FetchRanking(std::string link, HttpForm form, std::optional<std::vector<RankingRow>>* rows) {
    *rows = std::nullopt;
    HttpClient* http = Platform::Current().http;
    if (!http) co_return;
    const HttpHandle request = http->PostForm(link, form);
    Task reply = AwaitReply(request, Modules.requestTime, Modules.maxTime);
    co_await reply;
    *rows = ParseRanking(ReplyText(*request));
}

// The list is held by shared_ptr, so it lasts as long as the download does. A picture that fails
// to arrive or decode leaves both the slot and the widget as they were.
Task ScoreService::DownloadAvatar(std::string url, std::size_t index, Ref<Image> widget,
                                  std::shared_ptr<AvatarList> list) {
    HttpClient* http = Platform::Current().http;
    if (!http || url.empty() || url == "Null") co_return;
    const HttpHandle request = http->GetBytes(url);
    while (!request->done) co_await WaitForSeconds{kAvatarCheckSeconds};
    // Checked only after the wait, since the widget may have been destroyed while the download
    // ran.
    if (!request->ok || !widget.get() || index >= list->size()) co_return;
    std::optional<RgbaImage> picture = ImageCodec::Decode(request->body);
    if (!picture) co_return;
    (*list)[index] = ImageCodec::CropLowerLeft(*picture);
    // The widget shows the same corner, upright as the download has it.
    widget->picture = ImageCodec::ToPicture(*(*list)[index]);
}

} // namespace zarnivo
