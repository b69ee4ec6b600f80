/*
 * Converts between lists or floats and their saved text, keeping empty pieces so that positions
 * survive a round trip.
 */
#include "core/SaveFormat.h"

#include <cmath>

namespace zarnivo {

std::vector<std::string> SaveFormat::Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        // After a trailing separator, start equals the text's length; the next search finds
        // nothing and substr yields the last, empty piece.
        start = end + 1;
    }
}

std::string SaveFormat::Join(const std::vector<std::string>& pieces, char separator) {
    std::string text;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) text += separator;
        text += pieces[i];
    }
    return text;
}

// 99.5 becomes "100".
std::string SaveFormat::Rounded(float value) {
    return std::to_string(std::llround(value));
}

} // namespace zarnivo
