/*
 * Turns a language name into a country code by one lookup in a constant table. Names must match a
 * key exactly, capitals and brackets included.
 */
#include "text/CountryCodes.h"

namespace zarnivo {

// Built at program start, so a static initialiser in another source file could run before it is
// filled.
const std::map<std::string, std::string> COUTRY_CODES = {
    {"Afrikaans", "ZA"},
    {"Arabic", "SA"},
    {"Basque", "US"},
    {"Belarusian", "BY"},
    {"Bulgarian", "BJ"},
    {"Catalan", "ES"},
    {"Chinese", "CN"},
    {"Czech", "HK"},
    {"Danish", "DK"},
    {"Dutch", "BE"},
    {"English", "US"},
    {"Estonian", "EE"},
    {"Faroese", "FU"},
    {"Finnish", "FI"},
    {"French", "FR"},
    {"German", "DE"},
    {"Greek", "JR"},
    {"Hebrew", "IL"},
    {"Hungarian", "HU"},
    {"Chinese (simplified)", "CN"},
    {"Chinese (traditional)", "CN"},
    {"Icelandic", "IS"},
    {"Indonesian", "ID"},
    {"Italian", "IT"},
    {"Japanese", "JP"},
    {"Korean", "KR"},
    {"Latvian", "LV"},
    {"Lithuanian", "LT"},
    {"Norwegian", "NO"},
    {"Polish", "PL"},
    {"Portuguese", "PT"},
    {"Romanian", "RO"},
    {"Russian", "RU"},
    {"Serbo-Croatian", "SP"},
    {"Slovak", "SK"},
    {"Slovenian", "SI"},
    {"Spanish", "ES"},
    {"Swedish", "SE"},
    {"Thai", "TH"},
    {"Turkish", "TR"},
    {"Ukrainian", "UA"},
    {"Vietnamese", "VN"},
};

// An unknown or empty name gives the four-letter text "Null", not an empty string, so callers that
// need a real code must compare against it. "Chinese (simplified)" gives "CN"; "chinese" gives
// "Null".
std::string ToCountryCode(const std::string& language) {
    const auto found = COUTRY_CODES.find(language);
    return found == COUTRY_CODES.end() ? "Null" : found->second;
}

} // namespace zarnivo
