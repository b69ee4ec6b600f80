/*
 * Keeps one login as three lines of text: a header, the user id and the token. Save() and Load()
 * apply the same Printable() test, so neither value can contain the line break that separates
 * them. Load() gives the same empty answer for each failure, so its caller cannot tell a missing
 * file from a malformed one.
 */
#include "platform/SocialTokenStore.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zarnivo {
namespace {

// Ample for the longest file Save() writes: 17 + 1023 + 1 + 1023 + 1 = 2065 bytes.
constexpr std::size_t kMaxFile = 4096;

bool Printable(const std::string& text) {
    return !text.empty() && text.size() < 1024 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return c > ' ' && c < 0x7f; });
}

} // namespace

std::optional<SocialLogin> SocialTokenStore::Load() const {
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    // One byte over the limit, so an oversized file is noticed instead of being silently cut.
    std::string text(kMaxFile + 1, '\0');
    const ssize_t got = ::read(fd, text.data(), text.size());
    ::close(fd);
    if (got <= 0 || static_cast<std::size_t>(got) > kMaxFile) return std::nullopt;
    text.resize(static_cast<std::size_t>(got));
    // "zarnivo-social 1\n<user id>\n<token>\n"
    const std::string header = "zarnivo-social 1\n";
    if (text.rfind(header, 0) != 0) return std::nullopt;
    const std::size_t idEnd = text.find('\n', header.size());
    if (idEnd == std::string::npos) return std::nullopt;
    const std::size_t tokenEnd = text.find('\n', idEnd + 1);
    if (tokenEnd == std::string::npos) return std::nullopt;
    SocialLogin login{text.substr(header.size(), idEnd - header.size()), text.substr(idEnd + 1, tokenEnd - idEnd - 1)};
    if (!Printable(login.userId) || !Printable(login.token)) return std::nullopt;
    return login;
}

bool SocialTokenStore::Save(const SocialLogin& login) const {
    if (!Printable(login.userId) || !Printable(login.token)) return false;
    // Beside the final path, because rename cannot cross file systems.
    const std::string fresh = path_ + ".new";
    ::unlink(fresh.c_str());
    const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    const std::string text = "zarnivo-social 1\n" + login.userId + "\n" + login.token + "\n";
    // The mode asked for at creation is narrowed by the umask only, never widened; this
    // makes it exactly owner-only whatever the umask.
    bool ok = ::fchmod(fd, 0600) == 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
              ::fsync(fd) == 0;
    // close comes first in the condition so that it runs even when writing failed.
    ok = ::close(fd) == 0 && ok;
    if (ok && std::rename(fresh.c_str(), path_.c_str()) == 0) return true;
    ::unlink(fresh.c_str());
    return false;
}

void SocialTokenStore::Forget() const {
    ::unlink(path_.c_str());
}

} // namespace zarnivo
