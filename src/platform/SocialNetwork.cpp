/*
 * Holds the process-wide network pointer, null until assigned through the reference Current()
 * returns, and builds requests that are born done.
 */
#include "platform/SocialNetwork.h"

namespace zarnivo {

SocialNetwork*& SocialNetwork::Current() {
    static SocialNetwork* current = nullptr;
    return current;
}

SocialHandle FinishedSocialRequest(bool ok, std::string body, std::string error) {
    auto request = std::make_shared<SocialRequest>();
    request->done = true;
    request->ok = ok;
    request->body = std::move(body);
    request->error = std::move(error);
    return request;
}

} // namespace zarnivo
