/*
 * Runs HTTP requests side by side on libcurl's multi interface. PostForm, GetText and GetBytes all
 * go through Start, which sets up an easy handle, files its Transfer in transfers_ and hands the
 * caller a shared HttpRequest. Poll moves the transfers on; Finish puts the outcome of a completed
 * one into its request, and Remove then detaches and frees it. Replies therefore arrive only while
 * Poll is being called, and a caller must keep its handle, because the transfer holds the request
 * weakly.
 */
#include "platform/CurlHttpClient.h"

#include "platform/CurlLibrary.h"
#include "platform/Log.h"

#include <algorithm>

namespace zarnivo {

// libcurl keeps raw pointers to this object and its error buffer, so it lives behind a unique_ptr:
// its address stays the same when transfers_ grows or shifts.
struct CurlHttpClient::Transfer {
    CURL* easy = nullptr;
    // The caller's handles keep the request alive, not the transfer.
    std::weak_ptr<HttpRequest> request;
    // libcurl does not copy the data given as CURLOPT_POSTFIELDS, so the form has to stay here
    // unchanged until the transfer is over.
    std::string postBody;
    std::string body;
    std::size_t maxBytes = 0;
    // Set by Collect, so that Finish can tell its own refusal from other write errors.
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

// Called by libcurl for each piece of the reply. With a limit of 100 bytes and 90 collected, a
// piece of 10 is taken, while one of 20 is refused whole and ends the transfer.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<CurlHttpClient::Transfer*>(user);
    const std::size_t n = size * count;
    if (transfer.body.size() + n > transfer.maxBytes) {
        transfer.tooLarge = true;
        return 0; // aborts the transfer
    }
    transfer.body.append(data, n);
    return n;
}

CURLM* Multi(void* multi) {
    return static_cast<CURLM*>(multi);
}

} // namespace

CurlHttpClient::CurlHttpClient(HttpLimits limits, std::string userAgent)
    : limits_(limits), userAgent_(std::move(userAgent)) {
    std::string why;
    curl_ = CurlLibrary::Get(why);
    if (!curl_) {
        // Every request then fails at once, as it does offline.
        Log::Warning("no HTTP: " + why + "; the game stays offline.");
        return;
    }
    multi_ = curl_->curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    // Whoever still waits learns that no answer will come.
    for (const auto& transfer : transfers_)
        if (const std::shared_ptr<HttpRequest> request = transfer->request.lock()) {
            // Done before the transfers are removed, since the way to the request goes through
            // them.
            request->done = true;
            request->error = "HTTP client closed";
        }
    while (!transfers_.empty()) Remove(*transfers_.back());
    // The multi handle goes last, after its easy handles have been detached. Without the library
    // multi_ is null and curl_ is not touched.
    if (multi_) curl_->curl_multi_cleanup(Multi(multi_));
}

HttpHandle CurlHttpClient::PostForm(const std::string& url, const HttpForm& form) {
    const std::string body = EncodeForm(form);
    return Start(url, &body, limits_.maxTextBytes);
}

HttpHandle CurlHttpClient::GetText(const std::string& url) {
    return Start(url, nullptr, limits_.maxTextBytes);
}

HttpHandle CurlHttpClient::GetBytes(const std::string& url) {
    return Start(url, nullptr, limits_.maxPictureBytes);
}

// Sends a form when `postBody` is given and a plain GET when it is null. The result is never null:
// a request that cannot start comes back already done, with its error set.
HttpHandle CurlHttpClient::Start(const std::string& url, const std::string* postBody, std::size_t maxBytes) {
    auto request = std::make_shared<HttpRequest>();
    request->url = url;
    CURL* easy = multi_ ? curl_->curl_easy_init() : nullptr;
    if (!easy) {
        request->done = true;
        request->error = "no HTTP transfer available";
        return request;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->easy = easy;
    transfer->request = request;
    transfer->maxBytes = maxBytes;

    curl_->curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Lets Poll find its way from a finished easy handle back to this transfer.
    curl_->curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_->curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_->curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Collect);
    curl_->curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_->curl_easy_setopt(easy, CURLOPT_USERAGENT, userAgent_.c_str());
    // Keeps libcurl from using signals for its timeouts, as signals would affect the whole
    // process.
    curl_->curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Addresses come from other players' rows too: nothing but the web, and only with
    // certificates that check out.
    curl_->curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_->curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_->curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_->curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_->curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_->curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // libcurl takes whole milliseconds: a limit of 2.5 seconds becomes 2500.
    curl_->curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.timeoutSeconds * 1000.0));
    // Turns away a reply whose announced size is over the limit; Collect catches those that
    // announce none.
    curl_->curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    if (postBody) {
        transfer->postBody = *postBody;
        curl_->curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_->curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->postBody.c_str());
        curl_->curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                                static_cast<curl_off_t>(transfer->postBody.size()));
    }
    // The transfer is not in transfers_ yet, so on failure just the easy handle needs cleaning up
    // here; the unique_ptr frees the rest.
    if (curl_->curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
        curl_->curl_easy_cleanup(easy);
        request->done = true;
        request->error = "no HTTP transfer available";
        return request;
    }
    transfers_.push_back(std::move(transfer));
    return request;
}

// The clean-up walks backwards because Remove erases from transfers_, which shifts only the
// entries already visited.
void CurlHttpClient::Poll() {
    // Transfers whose callers have all let go are not worth finishing.
    for (std::size_t i = transfers_.size(); i-- > 0;)
        if (transfers_[i]->request.expired()) Remove(*transfers_[i]);
    if (transfers_.empty()) return;

    int running = 0;
    curl_->curl_multi_perform(Multi(multi_), &running);
    int left = 0;
    while (CURLMsg* message = curl_->curl_multi_info_read(Multi(multi_), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_->curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&transfer));
        if (!transfer) continue;
        Finish(*transfer, message->data.result);
        // Last, because it frees the transfer, and detaching the handle also makes `message`
        // invalid.
        Remove(*transfer);
    }
}

void CurlHttpClient::Finish(Transfer& transfer, int result) {
    const std::shared_ptr<HttpRequest> held = transfer.request.lock();
    if (!held) return;
    HttpRequest& request = *held;
    long status = 0;
    curl_->curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    request.done = true;
    const auto code = static_cast<CURLcode>(result);
    if (code == CURLE_OK) {
        request.status = status;
        request.body = std::move(transfer.body);
        // An error page is still a completed transfer: a 404 keeps its status and body, but ok is
        // false and the error reads "HTTP 404".
        request.ok = status >= 200 && status < 300;
        if (!request.ok) request.error = "HTTP " + std::to_string(status);
        return;
    }
    // Asked first, because a reply cut off by Collect arrives here as a mere write error.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        request.error = "reply larger than " + std::to_string(transfer.maxBytes) + " bytes";
    else if (code == CURLE_OPERATION_TIMEDOUT)
        request.error = "timed out";
    else
        request.error = transfer.errorText[0] ? transfer.errorText : curl_->curl_easy_strerror(code);
}

// Detaches the handle before cleaning it up, the order libcurl requires. Erasing the entry
// destroys the transfer, so the caller's reference is dead afterwards.
void CurlHttpClient::Remove(Transfer& transfer) {
    curl_->curl_multi_remove_handle(Multi(multi_), transfer.easy);
    curl_->curl_easy_cleanup(transfer.easy);
    const auto found = std::find_if(transfers_.begin(), transfers_.end(),
                                    [&](const std::unique_ptr<Transfer>& t) { return t.get() == &transfer; });
    if (found != transfers_.end()) transfers_.erase(found);
}

} // namespace zarnivo
