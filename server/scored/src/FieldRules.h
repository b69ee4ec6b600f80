#pragma once
// What a field of a score post may hold before it reaches the database.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zarnivo::scored {

class FieldRules {
public:
    static constexpr std::uint64_t kScoreLimit = 1'000'000'000; // scores are below 10^9
    static constexpr std::uint64_t kTallyLimit = 1'000'000;     // races since the last accepted post
    static constexpr std::size_t kNameChars = 48;
    static constexpr std::size_t kAvatarBytes = 512;
    static constexpr std::size_t kDeviceBytes = 128;

    // Plain decimal digits only (no sign, no exponent, no spaces), value below `limit`.
    static std::optional<std::uint64_t> ParseCount(std::string_view text, std::uint64_t limit);

    // A display name as the boards show it: valid UTF-8 without ";" (the field separator),
    // line breaks or other control characters, spaces trimmed, at most kNameChars
    // characters. Nothing left gives "Null", the game's own word for no name.
    static std::string CleanName(std::string_view text);

    // An avatar address: cleaned like a name, and only an http or https address is kept,
    // since every client downloads it; anything else becomes "Null".
    static std::string CleanAvatar(std::string_view text);

    // A country code: "Null" or two or three letters, upper-cased.
    static std::optional<std::string> Country(std::string_view text);

    // A device identifier: printable ASCII without ";", at most kDeviceBytes, never "Null"
    // (the game's identifier for a device it could not identify, which never posts).
    static bool ValidDevice(std::string_view text);
};

} // namespace zarnivo::scored
