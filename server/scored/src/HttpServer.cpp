#include "HttpServer.h"

#include <algorithm>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cstring>
#include <optional>

namespace zarnivo::scored {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
// Sockets bound to their loop's own executor type: no type-erased executor on every operation.
using Executor = asio::io_context::executor_type;
using Socket = tcp::socket::rebind_executor<Executor>::other;
using Stream = beast::basic_stream<tcp, Executor, beast::unlimited_rate_policy>;

namespace {

class Session : public std::enable_shared_from_this<Session> {
public:
    Session(Socket socket, std::shared_ptr<HttpServer::Shared> shared)
        : stream_(std::move(socket)), shared_(std::move(shared)), service_(shared_->service),
          log_(shared_->log), timeouts_(shared_->timeouts) {
        beast::error_code ec;
        const auto peer = stream_.socket().remote_endpoint(ec);
        client_ = ec ? std::string("?") : peer.address().to_string();
        rateKey_ = client_;
        // One IPv6 subscriber gets a whole /64: limit the network, not each of its addresses.
        if (!ec && peer.address().is_v6() && !peer.address().to_v6().is_v4_mapped()) {
            auto bytes = peer.address().to_v6().to_bytes();
            std::fill(bytes.begin() + 8, bytes.end(), 0);
            rateKey_ = asio::ip::address_v6(bytes).to_string() + "/64";
        }
    }
    ~Session() { shared_->connections.fetch_sub(1, std::memory_order_relaxed); }

    void Start() { WaitRequest(); }

private:
    // A kept-alive connection may stay silent for the idle time; once a request has begun
    // it must arrive within the header time.
    void WaitRequest() {
        if (buffer_.size() > 0) return ReadHeader();
        stream_.expires_after(timeouts_.idle);
        stream_.async_read_some(buffer_.prepare(4096),
                                [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                                    if (ec) return self->Close();
                                    self->buffer_.commit(n);
                                    self->ReadHeader();
                                });
    }

    void ReadHeader() {
        parser_.emplace();
        parser_->header_limit(HttpServer::kHeaderLimit);
        parser_->body_limit(HttpServer::kBodyLimit);
        stream_.expires_after(timeouts_.header);
        http::async_read_header(
            stream_, buffer_, *parser_,
            [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnHeader(ec); });
    }

    void OnHeader(beast::error_code ec) {
        started_ = std::chrono::steady_clock::now();
        if (ec) return Refuse(ec);
        if (parser_->is_done()) return Answer();
        stream_.expires_after(timeouts_.body);
        // HTTP clients ask before sending a larger body and would otherwise wait a second.
        if (beast::iequals(parser_->get()[http::field::expect], "100-continue")) {
            static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
            return asio::async_write(stream_, asio::buffer(kContinue.data(), kContinue.size()),
                                     [self = shared_from_this()](beast::error_code ec, std::size_t) {
                                         if (ec) return self->Close();
                                         self->ReadBody();
                                     });
        }
        ReadBody();
    }

    void ReadBody() {
        http::async_read(stream_, buffer_, *parser_,
                         [self = shared_from_this()](beast::error_code ec, std::size_t) {
                             if (ec) return self->Refuse(ec);
                             self->Answer();
                         });
    }

    // A request that broke a limit or the grammar gets a reply saying so and the connection
    // is closed; one that timed out or hung up is simply closed.
    void Refuse(beast::error_code ec) {
        if (ec == http::error::header_limit)
            return Reject(http::status::request_header_fields_too_large, "Header too large");
        if (ec == http::error::body_limit) return Reject(http::status::payload_too_large, "Body too large");
        if (ec.category() == beast::error_code(http::error::bad_target).category() &&
            ec != http::error::end_of_stream && ec != http::error::partial_message)
            return Reject(http::status::bad_request, "Bad request");
        Close();
    }

    void Reject(http::status status, const char* text) {
        Compose(11, static_cast<int>(status), text, false);
        log_.Write({client_, "?", "?", static_cast<int>(status), std::strlen(text), 0, text, {}});
        Send();
    }

    // The reply as sent: a status line, two headers and the body, one buffer written at once.
    void Compose(unsigned version, int status, std::string_view body, bool keepAlive,
                 std::string_view contentType = "text/plain; charset=utf-8", std::string_view location = {}) {
        keepAlive_ = keepAlive;
        wire_.clear();
        wire_ += version == 10 ? "HTTP/1.0 " : "HTTP/1.1 ";
        wire_ += std::to_string(status);
        wire_.push_back(' ');
        wire_ += http::obsolete_reason(static_cast<http::status>(status));
        wire_ += "\r\nContent-Type: ";
        wire_ += contentType;
        if (!location.empty()) {
            wire_ += "\r\nLocation: ";
            wire_ += location;
        }
        // The login and invitation pages are never framed by another site, and nothing the
        // social graph answers is kept by a cache on the way.
        if (contentType.rfind("text/html", 0) == 0)
            wire_ += "\r\nX-Frame-Options: DENY\r\nContent-Security-Policy: default-src 'none'; "
                     "style-src 'unsafe-inline'; img-src http: https:; form-action 'self' http://127.0.0.1:* http://localhost:* http://[::1]:*; frame-ancestors 'none'"
                     "\r\nCache-Control: no-store";
        wire_ += "\r\nContent-Length: ";
        wire_ += std::to_string(body.size());
        if (!keepAlive)
            wire_ += "\r\nConnection: close";
        else if (version == 10)
            wire_ += "\r\nConnection: keep-alive";
        wire_ += "\r\n\r\n";
        wire_ += body;
    }

    // Answers at once when the service can; work that waits on the database runs on the
    // blocking pool, so this loop's other connections are served meanwhile.
    void Answer() {
        const auto& req = parser_->get();
        ServiceReply reply = service_.Handle({req.method_string(), req.target(), req.body(), rateKey_});
        if (!reply.job) return Respond(std::move(reply));
        asio::post(shared_->blocking, [self = shared_from_this(), job = std::move(reply.job)] {
            ServiceReply done = job();
            asio::post(self->stream_.get_executor(),
                       [self, done = std::move(done)]() mutable { self->Respond(std::move(done)); });
        });
    }

    void Respond(ServiceReply reply) {
        const auto& req = parser_->get();
        const std::string_view method = req.method_string();
        const std::string_view target = req.target();
        Compose(req.version(), reply.status, *reply.body, req.keep_alive(), reply.contentType, reply.location);
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - started_);
        // The query may carry a form: only the path is logged.
        log_.Write({client_, method, target.substr(0, target.find('?')), reply.status, reply.body->size(),
                    micros.count(), reply.outcome, reply.device});
        Send();
    }

    void Send() {
        stream_.expires_after(timeouts_.body);
        asio::async_write(stream_, asio::buffer(wire_),
                          [self = shared_from_this()](beast::error_code ec, std::size_t) {
                              if (ec || !self->keepAlive_) return self->Close();
                              self->parser_.reset();
                              self->WaitRequest();
                          });
    }

    void Close() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        stream_.close();
    }

    Stream stream_;
    std::shared_ptr<HttpServer::Shared> shared_;
    beast::flat_buffer buffer_{HttpServer::kHeaderLimit + HttpServer::kBodyLimit + 1024};
    std::optional<http::request_parser<http::string_body>> parser_;
    std::string wire_;
    bool keepAlive_ = false;
    std::string client_;
    std::string rateKey_;
    std::chrono::steady_clock::time_point started_;
    ScoreService& service_;
    RequestLog& log_;
    ServerTimeouts timeouts_;
};

} // namespace

HttpServer::HttpServer(const std::vector<asio::io_context*>& loops, const tcp::endpoint& endpoint,
                       ScoreService& service, RequestLog& log, ServerTimeouts timeouts)
    : loops_(loops), acceptor_(*loops.front()), retry_(*loops.front()),
      shared_(std::make_shared<Shared>(service, log, timeouts, loops.size())) {
    acceptor_.open(endpoint.protocol());
    acceptor_.set_option(asio::socket_base::reuse_address(true));
    acceptor_.bind(endpoint);
    acceptor_.listen(asio::socket_base::max_listen_connections);
    Accept();
}

HttpServer::~HttpServer() {
    shared_->blocking.join();
}

tcp::endpoint HttpServer::LocalEndpoint() const {
    return acceptor_.local_endpoint();
}

void HttpServer::Accept() {
    asio::io_context& loop = *loops_[next_++ % loops_.size()];
    acceptor_.async_accept(loop.get_executor(), [this](beast::error_code ec, Socket socket) {
        if (ec == asio::error::operation_aborted) return; // shutting down
        if (ec) {
            // Out of descriptors, most likely: let some connections end before trying again.
            retry_.expires_after(std::chrono::milliseconds(100));
            retry_.async_wait([this](beast::error_code) { Accept(); });
            return;
        }
        {
            if (shared_->connections.fetch_add(1, std::memory_order_relaxed) >= kMaxConnections) {
                shared_->connections.fetch_sub(1, std::memory_order_relaxed);
                beast::error_code ignored;
                socket.close(ignored);
            } else {
                socket.set_option(tcp::no_delay(true), ec);
                std::make_shared<Session>(std::move(socket), shared_)->Start();
            }
        }
        Accept();
    });
}

} // namespace zarnivo::scored
