#include "platform/SettingsFile.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <toml++/toml.h>

namespace zarnivo {
namespace {

struct TextSetting {
    const char* name;
    std::string GameSettings::*member;
};

struct IntSetting {
    const char* name;
    int GameSettings::*member;
    std::int64_t min;
    std::int64_t max;
};

constexpr TextSetting kTextSettings[] = {
    {"cipherKey", &GameSettings::cipherKey},
    {"scoreServiceUrl", &GameSettings::scoreServiceUrl},
    {"assetServerUrl", &GameSettings::assetServerUrl},
    {"roomServiceHost", &GameSettings::roomServiceHost},
    {"privacyPolicyUrl", &GameSettings::privacyPolicyUrl},
    {"storePageUrl", &GameSettings::storePageUrl},
};

constexpr IntSetting kIntSettings[] = {
    {"roomServicePort", &GameSettings::roomServicePort, 1, 65535},
};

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

// The parser quotes what it saw where it stopped, which on this line would be part of the
// key: such a message is replaced by one that shows nothing of it.
bool IsCipherKeyLine(const std::string& text, std::size_t line) {
    std::size_t start = 0;
    for (std::size_t n = 1; n < line && start != std::string::npos; ++n) {
        start = text.find('\n', start);
        if (start != std::string::npos) ++start;
    }
    if (start == std::string::npos) return false;
    start = text.find_first_not_of(" \t", start);
    return start != std::string::npos && text.compare(start, 9, "cipherKey") == 0;
}

} // namespace

bool SettingsFile::Load(const std::string& path, GameSettings& out, std::string& error) {
    const std::string where = "settings file '" + path + "'";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = where + ": cannot be read";
        return false;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    toml::table table;
    try {
        table = toml::parse(text, path);
    } catch (const toml::parse_error& e) {
        const auto line = e.source().begin.line;
        error = where + ", line " + std::to_string(line) + ": " +
                (IsCipherKeyLine(text, line) ? std::string("the cipherKey line is not valid TOML")
                                             : std::string(e.description()));
        return false;
    }

    GameSettings settings = out;
    for (const auto& [key, node] : table) {
        const std::string name(key.str());
        auto text = std::find_if(std::begin(kTextSettings), std::end(kTextSettings),
                                 [&](const TextSetting& s) { return name == s.name; });
        auto number = std::find_if(std::begin(kIntSettings), std::end(kIntSettings),
                                   [&](const IntSetting& s) { return name == s.name; });
        if (text != std::end(kTextSettings)) {
            const auto* value = node.as_string();
            if (!value) {
                error = where + ": key '" + name + "' must be a text";
                return false;
            }
            settings.*(text->member) = value->get();
        } else if (number != std::end(kIntSettings)) {
            const auto* value = node.as_integer();
            if (!value) {
                error = where + ": key '" + name + "' must be an integer";
                return false;
            }
            if (value->get() < number->min || value->get() > number->max) {
                error = where + ": key '" + name + "' must be from " + std::to_string(number->min) + " to " +
                        std::to_string(number->max);
                return false;
            }
            settings.*(number->member) = static_cast<int>(value->get());
        } else {
            error = where + ": unknown key '" + name + "'";
            return false;
        }
    }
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
