#pragma once

#include <map>
#include <string>

namespace zarnivo {

// Device language (English name) to the two-letter code the score service groups players
// by. Several codes are not the language's own country; they stay as they are, since the
// country boards already hold players under them.
extern const std::map<std::string, std::string> COUTRY_CODES;

// The code of the language, or "Null" when the table lacks it.
std::string ToCountryCode(const std::string& language);

} // namespace zarnivo
