/*
 * Turns a position into a reverse-geocoding request and pulls the country code out of the XML
 * reply. Reading works on views into the parsed document; the code is copied into a string before
 * that document goes away.
 */
#include "platform/GeocodingReply.h"

#include <charconv>
#include <cstring>
#include <pugixml.hpp>

namespace zarnivo {
namespace {

std::string Decimal(double value) {
    // to_chars ignores the locale, so 52.5 becomes 52.5000000; a coordinate such as -179.1234567
    // takes 12 of the 64 characters.
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 7);
    return std::string(text, result.ptr);
}

// The result points into the given text, so it must not outlive it.
std::string_view Trimmed(const char* text) {
    std::string_view view(text);
    const std::size_t first = view.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const std::size_t last = view.find_last_not_of(" \t\r\n");
    return view.substr(first, last - first + 1);
}

bool IsCountryCode(std::string_view code) {
    return code.size() == 2 && code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' && code[1] <= 'Z';
}

// The first element of that name in document order.
pugi::xml_node First(const pugi::xml_node& root, const char* name) {
    // The search goes depth first through all descendants. Without a match it gives a null node,
    // whose child_value() is empty and so fails the "OK" test.
    return root.find_node([name](const pugi::xml_node& n) {
        return n.type() == pugi::node_element && std::strcmp(n.name(), name) == 0;
    });
}

} // namespace

std::string GeocodingUrl(std::string_view baseAddress, double latitude, double longitude) {
    while (!baseAddress.empty() && baseAddress.back() == '/') baseAddress.remove_suffix(1);
    return std::string(baseAddress) + "/maps/api/geocode/xml?latlng=" + Decimal(latitude) + "," +
           Decimal(longitude) + "&sensor=true";
}

std::optional<std::string> ReadGeocodingCountry(std::string_view xml) {
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size())) return std::nullopt;
    if (Trimmed(First(document, "status").child_value()) != "OK") return std::nullopt;
    const pugi::xml_node result = First(document, "result");
    for (const pugi::xml_node& component : result.children("address_component")) {
        // Each component's own short name: a country without one must not take a city's.
        std::string_view code;
        bool country = false;
        // All parts are read before deciding, because the name may stand before or after the type,
        // and a component may carry several types.
        for (const pugi::xml_node& part : component.children()) {
            if (std::strcmp(part.name(), "short_name") == 0) code = Trimmed(part.child_value());
            if (std::strcmp(part.name(), "type") == 0 && Trimmed(part.child_value()) == "country")
                country = true;
        }
        // The first country settles the answer: with a malformed code the search ends with
        // nothing.
        if (country)
            return IsCountryCode(code) ? std::optional<std::string>(std::string(code)) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace zarnivo
