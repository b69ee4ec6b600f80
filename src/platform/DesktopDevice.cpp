/*
 * Answers the game's questions about the desktop it runs on: device identifier, language, local
 * time, web addresses to open, and whether to quit. The identifier comes from the first source
 * that has one: an override, a valid file beside the save, a hash of the machine's own id, or a
 * fresh random one written to that file. All but the override are cached in id_ for the session.
 * Overrides can also fix the language and the clock. Signals merely set a flag, which takes effect
 * when quitRequested is asked.
 */
#include "platform/DesktopDevice.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <random>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include <unordered_map>

namespace zarnivo {
namespace {

// Counted in hexadecimal digits, so an identifier carries 128 bits.
constexpr std::size_t kIdLength = 32;

// The type that a signal handler may write while the main program reads it.
volatile std::sig_atomic_t quitSignalled = 0;

extern "C" void OnQuitSignal(int) { quitSignalled = 1; }

// Exactly 32 digits in lower case: 31 digits, or a capital A among them, make it invalid.
bool IsIdentifier(const std::string& text) {
    return text.size() == kIdLength && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// Each draw supplies up to eight digits, lowest four bits first, so a draw ending in 0x1f begins
// with "f1". Four draws fill the identifier.
std::string NewIdentifier() {
    static const char digits[] = "0123456789abcdef";
    std::random_device source;
    std::string id;
    while (id.size() < kIdLength) {
        unsigned int bits = source();
        for (int i = 0; i < 8 && id.size() < kIdLength; ++i, bits >>= 4) id += digits[bits & 0xf];
    }
    return id;
}

// A single write may take just part of the text or be interrupted by a signal, so it goes on from
// where the last one stopped.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes the file whole or not at all, and makes it last: a crash during the first launch
// must not leave half an identifier that later launches would read as a different one.
bool WriteFileDurably(const std::string& path, const std::string& text) {
    // In the same folder as the target, so the rename stays within one file system and replaces
    // the name in a single step.
    const std::string temporary = path + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The contents must be on disk before the rename, or a crash could leave the final name on an
    // empty file.
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    // close stands first so that it runs even after a failed write.
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        // Kept because unlink may change errno, which CreateIdFile turns into its message.
        int cause = errno;
        ::unlink(temporary.c_str());
        errno = cause;
        return false;
    }
    // Syncing the folder makes the rename itself last. Failing to do so is not reported as an
    // error, as the file is already in place.
    std::string directory = std::filesystem::path(path).parent_path().string();
    int dirFd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

// The cast matters here and in Upper: for a negative char the C functions have no defined result.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The language names of the game's country table, by two-letter code.
const std::unordered_map<std::string, std::string>& LanguageNames() {
    static const std::unordered_map<std::string, std::string> names = {
        {"af", "Afrikaans"},      {"ar", "Arabic"},         {"eu", "Basque"},
        {"be", "Belarusian"},     {"bg", "Bulgarian"},      {"ca", "Catalan"},
        {"zh", "Chinese"},        {"cs", "Czech"},          {"da", "Danish"},
        {"nl", "Dutch"},          {"en", "English"},        {"et", "Estonian"},
        {"fo", "Faroese"},        {"fi", "Finnish"},        {"fr", "French"},
        {"de", "German"},         {"el", "Greek"},          {"he", "Hebrew"},
        {"hu", "Hungarian"},      {"is", "Icelandic"},      {"id", "Indonesian"},
        {"it", "Italian"},        {"ja", "Japanese"},       {"ko", "Korean"},
        {"lv", "Latvian"},        {"lt", "Lithuanian"},     {"no", "Norwegian"},
        {"nb", "Norwegian"},      {"nn", "Norwegian"},      {"pl", "Polish"},
        {"pt", "Portuguese"},     {"ro", "Romanian"},       {"ru", "Russian"},
        {"sr", "Serbo-Croatian"}, {"hr", "Serbo-Croatian"}, {"bs", "Serbo-Croatian"},
        {"sh", "Serbo-Croatian"}, {"sk", "Slovak"},         {"sl", "Slovenian"},
        {"es", "Spanish"},        {"sv", "Swedish"},        {"th", "Thai"},
        {"tr", "Turkish"},        {"uk", "Ukrainian"},      {"vi", "Vietnamese"},
    };
    return names;
}

} // namespace

DesktopDevice::DesktopDevice(const std::string& saveFilePath, Overrides overrides)
    : DesktopDevice(saveFilePath, std::move(overrides), IdentitySources{}) {}

DesktopDevice::DesktopDevice(const std::string& saveFilePath, Overrides overrides, IdentitySources sources)
    : idFilePath_((std::filesystem::path(saveFilePath).parent_path() / kIdFileName).string()),
      overrides_(std::move(overrides)), sources_(std::move(sources)) {}

// The first call may read or create files; later ones return the same cached id, even if the file
// changes meanwhile.
std::string DesktopDevice::deviceUniqueIdentifier() {
    if (overrides_.deviceId) return *overrides_.deviceId;
    if (!id_) id_ = LoadOrCreateId();
    return *id_;
}

// The note is written during the search for the identifier, so that search has to run first.
const std::string& DesktopDevice::identifierNote() {
    deviceUniqueIdentifier();
    return note_;
}

// HMAC-SHA256 of the machine's id under the application key. The digest has 32 bytes, of which the
// first 16 become the 32 digits. The same machine and key give the same result, so changing the
// calculation would change the identifier of each machine that depends on it.
std::string DesktopDevice::HashMachineId(const std::string& machineId, const std::string& applicationKey) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), applicationKey.data(), static_cast<int>(applicationKey.size()),
         reinterpret_cast<const unsigned char*>(machineId.data()), machineId.size(), digest, &length);
    static const char digits[] = "0123456789abcdef";
    std::string id;
    for (unsigned int i = 0; i < length && id.size() < kIdLength; ++i) {
        // High half first: the byte 0xa3 becomes "a3".
        id += digits[digest[i] >> 4];
        id += digits[digest[i] & 0xf];
    }
    return id;
}

namespace {

// The first line of a small file, without its line end; nothing when it cannot be read.
std::optional<std::string> ReadIdLine(const std::string& path) {
    std::error_code ec;
    // Folders and devices are ruled out before opening; the error code keeps a failed check from
    // throwing.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    char buffer[256];
    in.read(buffer, sizeof buffer);
    std::string text(buffer, static_cast<std::size_t>(in.gcount()));
    // Without a line end, find returns npos and the whole text is kept. The trimming after it also
    // takes off the "\r" of a Windows line end.
    text = text.substr(0, text.find('\n'));
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

} // namespace

std::optional<std::string> DesktopDevice::MachineId() const {
    // The order of the list is the order of preference; unreadable or malformed files are passed
    // over.
    for (const std::string& path : sources_.machineIdFiles)
        if (auto line = ReadIdLine(path); line && IsIdentifier(*line)) return line;
    return std::nullopt;
}

std::string DesktopDevice::LoadOrCreateId() {
    std::error_code ec;
    // Looks at the entry itself without following a link, so a link to nowhere counts as present
    // and not as a missing file.
    const auto status = std::filesystem::symlink_status(idFilePath_, ec);
    const bool present = std::filesystem::exists(status);
    if (present) {
        auto stored = ReadIdLine(idFilePath_);
        // A valid file wins over the machine's id, even if the two differ.
        if (stored && IsIdentifier(*stored)) return *stored;
        note_ = std::filesystem::is_directory(status) ? "'" + idFilePath_ + "' is a folder, not the identifier file"
                : stored ? "the identifier file '" + idFilePath_ + "' is damaged"
                         : "the identifier file '" + idFilePath_ + "' cannot be read";
    }
    // The hash can be worked out again at each launch, so nothing is written, and a damaged file
    // stays where it is.
    if (auto machine = MachineId()) {
        if (!present) note_ = "there is no identifier file '" + idFilePath_ + "'";
        return HashMachineId(*machine, sources_.applicationKey);
    }
    return CreateIdFile(present);
}

// Only where the machine has no id of its own. Whatever is in the file's place is moved
// aside, never overwritten: it may be the very identifier a save needs.
std::string DesktopDevice::CreateIdFile(bool somethingInTheWay) {
    std::string id = NewIdentifier();
    std::string cause;
    if (somethingInTheWay) {
        const std::string aside = idFilePath_ + ".damaged";
        std::error_code ec;
        // An earlier ".damaged" file is not replaced either. In that case the new identifier is
        // not written and lasts for this session.
        if (std::filesystem::exists(aside, ec) || std::rename(idFilePath_.c_str(), aside.c_str()) != 0)
            cause = "something else is in its place";
    }
    if (cause.empty() && !WriteFileDurably(idFilePath_, id + "\n")) cause = std::strerror(errno);
    if (!cause.empty())
        std::cerr << "zarnivo: cannot keep the device identifier in '" << idFilePath_ << "': " << cause
                  << "; saves of this session will not be readable later\n";
    // Returned even when it could not be stored, so the session still has an identifier.
    return id;
}

std::string DesktopDevice::systemLanguage() {
    if (overrides_.language) return *overrides_.language;
    return LanguageFromLocale(LocaleFromEnvironment());
}

std::string DesktopDevice::LocaleFromEnvironment() {
    // The usual order of precedence for locales. An empty variable counts as unset, so an empty
    // LC_ALL leaves the choice to the next one.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return {};
}

std::string DesktopDevice::LanguageFromLocale(const std::string& locale) {
    // language[_territory][.codeset][@modifier]
    std::size_t codeEnd = locale.find_first_of("_.@");
    // "pt_BR.UTF-8" splits into the code "pt" and the territory "BR", giving "Portuguese";
    // "C.UTF-8" gives "c" and so "English".
    std::string code = Lower(locale.substr(0, codeEnd));
    std::string territory;
    if (codeEnd != std::string::npos && locale[codeEnd] == '_') {
        std::size_t start = codeEnd + 1;
        // With no codeset or modifier the length runs past the end, and substr stops at the end of
        // the text.
        territory = Upper(locale.substr(start, locale.find_first_of(".@", start) - start));
    }

    if (code.empty() || code == "c" || code == "posix") return "English";
    // Chinese is the one language where the territory decides. With another territory, or none, it
    // falls through to the table's plain "Chinese".
    if (code == "zh") {
        if (territory == "CN" || territory == "SG") return "Chinese (simplified)";
        if (territory == "TW" || territory == "HK" || territory == "MO") return "Chinese (traditional)";
    }
    auto it = LanguageNames().find(code);
    return it == LanguageNames().end() ? "Unknown" : it->second;
}

LocalDateTime DesktopDevice::localNow() {
    if (overrides_.now) return *overrides_.now;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts years from 1900 and months from 0, so 124 and 0 mean January 2024.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

int DesktopDevice::utcOffsetSeconds() {
    // A fixed clock is treated as UTC, so results do not depend on the machine's time zone.
    if (overrides_.now) return 0;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Seconds east of UTC with daylight saving included: 3600 for one hour ahead.
    return static_cast<int>(local.tm_gmtoff);
}

bool DesktopDevice::IsWebAddress(const std::string& url) {
    std::string scheme = Lower(url.substr(0, url.find(':')));
    return (scheme == "http" || scheme == "https") && url.compare(scheme.size(), 3, "://") == 0 &&
           url.size() > scheme.size() + 3;
}

void DesktopDevice::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        // The address itself is not logged: shared links can carry tokens.
        std::cerr << "zarnivo: not opening an address that is not http or https\n";
        return;
    }
    // Everything the children need is made before forking: after fork only exec and exit.
    std::string program = "xdg-open";
    std::string argument = url;
    // The address is passed as an argument of its own, with no shell in between to interpret its
    // characters.
    char* argv[] = {program.data(), argument.data(), nullptr};

    // The opener runs as a grandchild so that it is never left as a zombie of the game,
    // however long the browser keeps it alive.
    pid_t child = ::fork();
    if (child < 0) {
        std::cerr << "zarnivo: cannot start the web browser: " << std::strerror(errno) << '\n';
        return;
    }
    // The child forks once more and exits at once, which leaves the opener to be adopted and
    // reaped by the system.
    if (child == 0) {
        if (::fork() == 0) {
            ::execvp(argv[0], argv);
            ::_exit(127);
        }
        ::_exit(0);
    }
    // Reaps the short-lived child, so the game waits just a moment; a wait interrupted by a signal
    // is repeated.
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

bool DesktopDevice::quitRequested() const { return quitRequested_ || quitSignalled != 0; }

// Replaces the default action of both signals, which would end the process on the spot, so that
// the game can close in its own time. The handlers apply to the whole process.
void DesktopDevice::QuitOnSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

} // namespace zarnivo
