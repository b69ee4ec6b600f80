/*
 * Turns a TOML text into a GameSettings value, refusing the whole file at its first fault. Load
 * reads the text, parses it, then looks each key up in the tables of names, member pointers and
 * limits, and the matching row says which field to fill and what it may hold. Keys are applied to
 * a copy of the caller's settings, and the copy is handed back once the last check has passed. Two
 * things stand outside the tables: roomRegions, a list with its own branch, and the cipher key's
 * alphabet, tested after the loop.
 */
#include "platform/SettingsFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <toml++/toml.h>

namespace zarnivo {
namespace {

// What a text setting may hold.
enum class TextKind { Plain, Secret, WebAddress };

// One string key: `name` must equal the TOML key exactly, `member` is the field it fills, and
// `kind` picks the checks TextFault applies.
struct TextSetting {
    const char* name;
    std::string GameSettings::*member;
    TextKind kind;
};

// One integer key with inclusive limits. They are 64-bit like TOML's integers, so a value is
// compared before it is narrowed to int; limits must therefore stay within int's range.
struct IntSetting {
    const char* name;
    int GameSettings::*member;
    std::int64_t min;
    std::int64_t max;
};

// A row here is all Load needs to accept another string key. Names must not recur in the other
// tables, since the lookup order would then hide the later one.
constexpr TextSetting kTextSettings[] = {
    {"cipherKey", &GameSettings::cipherKey, TextKind::Secret},
    {"deviceIdKey", &GameSettings::deviceIdKey, TextKind::Secret},
    {"scoreServiceUrl", &GameSettings::scoreServiceUrl, TextKind::WebAddress},
    {"assetServerUrl", &GameSettings::assetServerUrl, TextKind::WebAddress},
    {"roomServiceHost", &GameSettings::roomServiceHost, TextKind::Plain},
    {"privacyPolicyUrl", &GameSettings::privacyPolicyUrl, TextKind::WebAddress},
    {"storePageUrl", &GameSettings::storePageUrl, TextKind::WebAddress},
    {"geocodingServiceUrl", &GameSettings::geocodingServiceUrl, TextKind::WebAddress},
    {"adsInterstitialAndroid", &GameSettings::adsInterstitialAndroid, TextKind::Plain},
    {"adsInterstitialIOS", &GameSettings::adsInterstitialIOS, TextKind::Plain},
    {"adsRewardAndroid", &GameSettings::adsRewardAndroid, TextKind::Plain},
    {"adsRewardIOS", &GameSettings::adsRewardIOS, TextKind::Plain},
    {"socialGraphUrl", &GameSettings::socialGraphUrl, TextKind::WebAddress},
    {"socialAppId", &GameSettings::socialAppId, TextKind::Plain},
};

// A settings file is a page of text; anything much larger is not one.
constexpr std::size_t kMaxFileSize = 64 * 1024;
// Addresses are handed to the network and the browser: long enough for any real one.
constexpr std::size_t kMaxAddressLength = 2048;
// Counted in bytes. It also bounds the names and hosts in roomRegions, where names have a tighter
// limit of 32 on top.
constexpr std::size_t kMaxTextLength = 256;

// A limit shown here is still allowed: port 65535 passes, 65536 is refused, and
// adsLoadMilliseconds may be 0.
constexpr IntSetting kIntSettings[] = {
    {"roomServicePort", &GameSettings::roomServicePort, 1, 65535},
    {"adsLoadMilliseconds", &GameSettings::adsLoadMilliseconds, 0, 60000},
    {"adsWatchSeconds", &GameSettings::adsWatchSeconds, 1, 120},
};

struct BoolSetting {
    const char* name;
    bool GameSettings::*member;
};

constexpr BoolSetting kBoolSettings[] = {
    {"locationEnabled", &GameSettings::locationEnabled},
};

// One floating-point key with inclusive limits. FormatDegrees prints them without a fraction, so
// limits should stay whole numbers or the error message would misstate them.
struct NumberSetting {
    const char* name;
    double GameSettings::*member;
    double min;
    double max;
};

// A position on the globe, in degrees.
constexpr NumberSetting kNumberSettings[] = {
    {"locationLatitude", &GameSettings::locationLatitude, -90.0, 90.0},
    {"locationLongitude", &GameSettings::locationLongitude, -180.0, 180.0},
};

// Tighter than kMaxTextLength: a key of 100 characters gets through TextFault in the loop and is
// refused by the check at the end of Load.
constexpr std::size_t kMaxCipherKeyLength = 64;

// Saves are enciphered over the cipher's own alphabet; a key character outside it would
// silently weaken the cipher, so such a key is refused at once.
bool IsValidCipherKey(const std::string& key) {
    return !key.empty() && key.size() <= kMaxCipherKeyLength &&
           std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      std::string_view(",-./;").find(c) != std::string_view::npos;
           });
}

// std::to_string on a double would print -90 as "-90.000000"; going through int gives "-90".
std::string FormatDegrees(double value) {
    return std::to_string(static_cast<int>(value));
}

bool IsWebAddress(const std::string& text) {
    std::string scheme = text.substr(0, text.find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Without a colon the scheme is the whole text, so compare starts exactly at its end, which
    // std::string allows, and finds no "://" there.
    if ((scheme != "http" && scheme != "https") || text.compare(scheme.size(), 3, "://") != 0) return false;
    const std::size_t host = scheme.size() + 3;
    if (host >= text.size() || std::string_view("/?#:@").find(text[host]) != std::string_view::npos) return false;
    // No spaces or control characters: they would be taken apart differently down the line.
    return std::none_of(text.begin(), text.end(),
                        [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

// Why a text is refused for its setting, or nothing when it is fine.
std::string TextFault(const TextSetting& setting, const std::string& value) {
    // Messages are built from the setting's name and never from its value, because the value may
    // be a secret.
    const std::string key = std::string("key '") + setting.name + "'";
    switch (setting.kind) {
    case TextKind::WebAddress:
        if (value.size() > kMaxAddressLength)
            return key + " is longer than " + std::to_string(kMaxAddressLength) + " characters";
        // An empty address needs no test of its own: its scheme is empty, so IsWebAddress refuses
        // it.
        if (!IsWebAddress(value)) return key + " must be an http:// or https:// address";
        return {};
    case TextKind::Secret:
    case TextKind::Plain:
        if (value.empty() || value.size() > kMaxTextLength)
            return key + " must be 1 to " + std::to_string(kMaxTextLength) + " characters";
        // The unsigned char matters: bytes of 0x80 and up, as in UTF-8 letters, would be negative
        // in a signed char and count as control characters.
        if (std::any_of(value.begin(), value.end(), [](unsigned char c) { return c < ' ' || c == 0x7f; }))
            return key + " must not hold control characters";
        return {};
    }
    return {};
}

// The parser quotes what it saw where it stopped, which on this line would be part of a
// key: such a message is replaced by one that shows nothing of it.
std::string SecretKeyOnLine(const std::string& text, std::size_t line) {
    std::size_t start = 0;
    for (std::size_t n = 1; n < line && start != std::string::npos; ++n) {
        start = text.find('\n', start);
        if (start != std::string::npos) ++start;
    }
    if (start == std::string::npos) return {};
    start = text.find_first_not_of(" \t", start);
    if (start == std::string::npos) return {};
    // Matches the beginning of the line, so a longer key that starts with a secret's name is
    // hidden as well.
    for (const TextSetting& s : kTextSettings)
        if (s.kind == TextKind::Secret && text.compare(start, std::strlen(s.name), s.name) == 0) return s.name;
    return {};
}

} // namespace

bool SettingsFile::Load(const std::string& path, GameSettings& out, std::string& error) {
    const std::string where = "settings file '" + path + "'";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = where + ": cannot be read";
        return false;
    }
    // One byte more than allowed is requested, so that size alone tells an oversized file: 65536
    // bytes are accepted, and a 65537th shows there is too much. A shorter file ends the read
    // early, and gcount gives its true length.
    std::string text(kMaxFileSize + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxFileSize) {
        error = where + ": larger than " + std::to_string(kMaxFileSize / 1024) + " KiB, not a settings file";
        return false;
    }
    toml::table table;
    try {
        // TOML forbids defining a key twice, so a duplicate ends here as a parse error and the
        // loop below meets each name once.
        table = toml::parse(text, path);
    } catch (const toml::parse_error& e) {
        const auto line = e.source().begin.line;
        const std::string secret = SecretKeyOnLine(text, line);
        error = where + ", line " + std::to_string(line) + ": " +
                (!secret.empty() ? "the " + secret + " line is not valid TOML" : std::string(e.description()));
        return false;
    }

    // Work goes on in a copy, so any early return leaves `out` untouched, and absent keys keep the
    // values the caller passed in.
    GameSettings settings = out;
    for (const auto& [key, node] : table) {
        const std::string name(key.str());
        // This `text` is a table row and hides the file's contents of the same name for the rest
        // of the loop.
        auto text = std::find_if(std::begin(kTextSettings), std::end(kTextSettings),
                                 [&](const TextSetting& s) { return name == s.name; });
        auto number = std::find_if(std::begin(kIntSettings), std::end(kIntSettings),
                                   [&](const IntSetting& s) { return name == s.name; });
        auto flag = std::find_if(std::begin(kBoolSettings), std::end(kBoolSettings),
                                 [&](const BoolSetting& s) { return name == s.name; });
        auto real = std::find_if(std::begin(kNumberSettings), std::end(kNumberSettings),
                                 [&](const NumberSetting& s) { return name == s.name; });
        if (text != std::end(kTextSettings)) {
            const auto* value = node.as_string();
            if (!value) {
                error = where + ": key '" + name + "' must be a text";
                return false;
            }
            if (std::string fault = TextFault(*text, value->get()); !fault.empty()) {
                error = where + ": " + fault;
                return false;
            }
            settings.*(text->member) = value->get();
        } else if (number != std::end(kIntSettings)) {
            const auto* value = node.as_integer();
            if (!value) {
                error = where + ": key '" + name + "' must be an integer";
                return false;
            }
            // Checked before the cast, which could otherwise wrap a huge number into the range. A
            // roomServicePort of 70000 yields "must be from 1 to 65535".
            if (value->get() < number->min || value->get() > number->max) {
                error = where + ": key '" + name + "' must be from " + std::to_string(number->min) + " to " +
                        std::to_string(number->max);
                return false;
            }
            settings.*(number->member) = static_cast<int>(value->get());
        } else if (flag != std::end(kBoolSettings)) {
            const auto* value = node.as_boolean();
            if (!value) {
                error = where + ": key '" + name + "' must be true or false";
                return false;
            }
            settings.*(flag->member) = value->get();
        } else if (real != std::end(kNumberSettings)) {
            // Whole degrees may be written without a fraction.
            const std::optional<double> value = node.value<double>();
            // TOML has nan and inf. Every comparison with nan is false, so without isfinite it
            // would slip past both limits.
            if (!value || !std::isfinite(*value) || *value < real->min || *value > real->max) {
                error = where + ": key '" + name + "' must be a number from " + FormatDegrees(real->min) +
                        " to " + FormatDegrees(real->max);
                return false;
            }
            settings.*(real->member) = *value;
        } else if (name == "roomRegions") {
            // [{ name = "eu", host = "rooms-eu.example", port = 8732 }, ...], names unique.
            const auto* list = node.as_array();
            // One message covers every fault in the list, so it doesn't say which entry was wrong.
            const std::string fault = "key 'roomRegions' must be a list of 1 to 16 { name, host, port } with "
                                      "distinct names of 1 to 32 characters";
            if (!list || list->empty() || list->size() > 16) {
                error = where + ": " + fault;
                return false;
            }
            // Names and hosts are one-line texts like the other plain settings.
            const TextSetting plain{"roomRegions", nullptr, TextKind::Plain};
            std::vector<RoomRegion> regions;
            for (const toml::node& entry : *list) {
                const toml::table* region = entry.as_table();
                const auto regionName = region ? (*region)["name"].value<std::string>() : std::nullopt;
                const auto host = region ? (*region)["host"].value<std::string>() : std::nullopt;
                const auto port = region ? (*region)["port"].value<std::int64_t>() : std::nullopt;
                // Exactly three keys, with all three wanted ones present, leaves no room for an
                // unknown or misspelt one. `known` is tested first below, which keeps the
                // optionals from being dereferenced while empty.
                const bool known = region && region->size() == 3 && regionName && host && port;
                if (!known || regionName->empty() || regionName->size() > 32 ||
                    !TextFault(plain, *regionName).empty() || !TextFault(plain, *host).empty() || *port < 1 ||
                    *port > 65535 || std::any_of(regions.begin(), regions.end(), [&](const RoomRegion& r) {
                        return r.name == *regionName;
                    })) {
                    error = where + ": " + fault;
                    return false;
                }
                regions.push_back({*regionName, *host, static_cast<int>(*port)});
            }
            // The file's list replaces the previous regions as a whole; nothing is merged by name.
            settings.roomRegions = std::move(regions);
        } else {
            error = where + ": unknown key '" + name + "'";
            return false;
        }
    }
    // Tests the resulting key, not just one from the file: if the file has no cipherKey, the value
    // already in `out` must pass too, or the load fails.
    if (!IsValidCipherKey(settings.cipherKey)) {
        error = where +
                ": key 'cipherKey' must be 1 to 64 characters, each a letter A-Z or a-z, a digit or one "
                "of , - . / ;";
        return false;
    }
    out = settings;
    return true;
}

} // namespace zarnivo
