#pragma once

#include "engine/Task.h"
#include "online/ScoreForms.h"
#include "platform/HttpClient.h"

#include <string>

namespace zarnivo {

// How every score-service request is awaited: check every `requestTime` seconds until
// `maxTime` seconds have been counted, then keep waiting, frame by frame, until it
// completes. Nothing is cut off at `maxTime`; only the client's own time-out ends a
// request that never answers.
//   const HttpHandle get = http.PostForm(linkGetMissions, MissionForm());
//   Task wait = AwaitReply(get, requestTime, maxTime);
//   co_await wait;
//   if (const auto mission = ParseMission(ReplyText(*get))) ...
Task AwaitReply(HttpHandle request, float requestTime, float maxTime);

// The reply as the callers read it: the body of a request answered with success, empty
// for a pending one, a transport failure or an error status.
std::string ReplyText(const HttpRequest& request);

// Races won, lost and abandoned that the service has not counted yet.
struct RaceTallies {
    int win = 0;
    int lose = 0;
    int fail = 0;
    bool operator==(const RaceTallies&) const = default;
};

// Posts the player's best score to `url` and sets `statusPost` once: true when the
// service answered "Done", or at once without sending anything when the device's
// identifier is "Null"; false for any other answer or a failure.
//
// The tallies travel with the post (the fields win, lose and fail of `post` are taken from
// them). They are taken out of `tallies` when the form is built and put back only if the
// post is refused, so two posts under way at once never carry the same races twice and a
// refused post's races go with the next one.
//
// `http`, `tallies` and `statusPost` belong to the object that owns the task and must
// outlive it.
Task PostScore(HttpClient& http, std::string url, ScorePost post, RaceTallies& tallies, float requestTime,
               float maxTime, bool& statusPost);

} // namespace zarnivo
