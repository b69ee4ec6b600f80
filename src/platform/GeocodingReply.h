#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zarnivo {

// The reverse-geocoding request for a position: base address (scheme and host, with or
// without a final "/") + "/maps/api/geocode/xml?latlng=LAT,LON&sensor=true", both numbers
// with a decimal point whatever the locale.
std::string GeocodingUrl(std::string_view baseAddress, double latitude, double longitude);

// The country code in a reverse-geocoding XML reply: the short name of the first address
// component of the first result whose type is "country". Nothing when the reply does not
// parse, its first status is not "OK", no component is a country, or the code is not two
// letters A-Z.
std::optional<std::string> ReadGeocodingCountry(std::string_view xml);

} // namespace zarnivo
