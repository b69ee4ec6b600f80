#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zarnivo {

// One field of a posted form. Forms keep their fields in the order they were added: the
// score service reads them by name, but the order is what goes on the wire.
struct HttpField {
    std::string name;
    std::string value;
    bool operator==(const HttpField&) const = default;
};
using HttpForm = std::vector<HttpField>;

// Percent-encodes text as a form does: letters, digits and "*-._" stay, a space becomes
// "+", every other byte becomes "%XX".
std::string FormEscape(std::string_view text);

// The body of an application/x-www-form-urlencoded post: "name=value&name=value".
std::string EncodeForm(const HttpForm& form);

} // namespace zarnivo
