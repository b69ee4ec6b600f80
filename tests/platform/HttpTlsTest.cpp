/*
 * Checks that an HTTPS server with a self-signed certificate is refused. A helper class makes a
 * key and a certificate in a temporary directory, runs the openssl tool as a child process on a
 * free loopback port and stops it when destroyed. The test is skipped when that server does not
 * come up, so a machine without the tool does not report a failure.
 */
#include "platform/CurlHttpClient.h"
#include "platform/TempDir.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zarnivo {
namespace {

// Binds to port 0, reads back the port the system chose and closes the socket again, so that the
// child process can bind to that number.
int FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// A connection that succeeds shows that something listens on the port. It is closed at once,
// without any TLS exchange.
bool Accepts(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

// An HTTPS server with a certificate nobody vouches for: the openssl tool, which comes
// with the system's certificate store.
class SelfSignedServer {
public:
    // An early return leaves `pid_` at -1. running() then reports false and the destructor has no
    // process to stop.
    SelfSignedServer() : port(FreeLoopbackPort()) {
        // -nodes leaves the key without a passphrase, so the server can start without asking for
        // one. The quotes keep paths with spaces in one piece.
        const std::string make = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes "
                                 "-subj /CN=127.0.0.1 -days 1 -keyout '" +
                                 dir_.File("key.pem") + "' -out '" + dir_.File("cert.pem") +
                                 "' >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0) return;
        int input[2];
        if (::pipe(input) != 0) return;
        pid_ = ::fork();
        // The child reads from the pipe and writes nowhere. execlp returns only when it fails, and
        // _exit then leaves without running the destructors and exit handlers copied from the
        // parent.
        if (pid_ == 0) {
            ::dup2(input[0], 0);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
            const std::string accept = std::to_string(port), cert = dir_.File("cert.pem"),
                              key = dir_.File("key.pem");
            ::execlp("openssl", "openssl", "s_server", "-accept", accept.c_str(), "-cert", cert.c_str(),
                     "-key", key.c_str(), "-www", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(input[0]);
        input_ = input[1]; // held open: the tool stops when its input ends
        // Tries up to 500 times, 10 ms apart, so the server gets about 5 seconds to begin
        // listening.
        for (int i = 0; i < 500 && pid_ > 0 && !Accepts(port); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~SelfSignedServer() {
        // waitpid collects the ended child, which would otherwise remain as a zombie until the
        // test process exits.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (input_ >= 0) ::close(input_);
    }
    bool running() const { return pid_ > 0 && Accepts(port); }

    const int port;

private:
    TempDir dir_;
    pid_t pid_ = -1;
    int input_ = -1;
};

TEST(CurlHttpClient, RefusesACertificateNobodyVouchesFor) {
    SelfSignedServer server;
    if (!server.running()) GTEST_SKIP() << "the openssl tool is not available";
    CurlHttpClient http;
    const HttpHandle get = http.GetBytes("https://127.0.0.1:" + std::to_string(server.port) + "/");
    for (int i = 0; i < 5000 && !get->done; ++i) {
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(get->done);
    EXPECT_FALSE(get->ok);
    // The connection fails during the TLS handshake, before any HTTP is exchanged, so there is no
    // status.
    EXPECT_EQ(get->status, 0);
    // Looks for one word only, as the full message differs between TLS libraries. It still tells
    // this refusal from a plain connection error.
    EXPECT_NE(get->error.find("certificate"), std::string::npos) << get->error;
}

} // namespace
} // namespace zarnivo
