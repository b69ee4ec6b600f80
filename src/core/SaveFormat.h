#pragma once

#include <string>
#include <vector>

namespace zarnivo {

// How saved values are written as text: numbers in decimal, lists joined by ";".
class SaveFormat {
public:
    // Every piece between separators, empty ones included: "" gives one empty piece and
    // "001;004" gives "001" and "004".
    static std::vector<std::string> Split(const std::string& text, char separator = ';');
    // Pieces joined with the separator between them and none at the end.
    static std::string Join(const std::vector<std::string>& pieces, char separator = ';');
    // The value rounded to the nearest integer (halves away from zero), in decimal.
    static std::string Rounded(float value);
};

} // namespace zarnivo
