#pragma once
// URL-encoded forms, as the game posts them to every script.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zarnivo::scored {

// A decoded form. A field sent twice keeps its last value, as the old scripts did.
class Form {
public:
    std::optional<std::string_view> Get(std::string_view name) const;
    void Set(std::string name, std::string value);
    const std::vector<std::pair<std::string, std::string>>& Fields() const { return fields_; }

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

class FormDecoder {
public:
    // More fields than any script takes is not a form we answer.
    static constexpr std::size_t kMaxFields = 32;

    // Splits on "&", then on the first "="; "+" is a space and %XX a byte. A piece with an
    // empty name is skipped. A broken %-escape or too many fields refuses the whole form.
    static std::optional<Form> Decode(std::string_view text);

    // The reverse: unreserved bytes as they are, everything else as %XX.
    static std::string Encode(const std::vector<std::pair<std::string, std::string>>& fields);
};

} // namespace zarnivo::scored
