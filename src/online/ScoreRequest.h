#pragma once

#include "engine/Task.h"
#include "platform/HttpClient.h"

#include <string>

namespace zarnivo {

// How every score-service request is awaited: check every `requestTime` seconds until
// `maxTime` seconds have been counted, then keep waiting, frame by frame, until it
// completes. Nothing is cut off at `maxTime`; only the client's own time-out ends a
// request that never answers.
//   HttpHandle post = http.PostForm(linkPost, PostScoreForm(score));
//   co_await AwaitReply(post, requestTime, maxTime);
//   if (IsDone(ReplyText(*post))) ...
Task AwaitReply(HttpHandle request, float requestTime, float maxTime);

// The reply as the callers read it: the body of a request answered with success, empty
// for a pending one, a transport failure or an error status.
std::string ReplyText(const HttpRequest& request);

} // namespace zarnivo
