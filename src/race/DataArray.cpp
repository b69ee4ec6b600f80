/*
 * Joins and splits text on one separator without escaping, so an item containing it comes back as
 * two.
 */
#include "race/DataArray.h"

namespace zarnivo {

std::string ImportDataArray(const std::vector<std::string>& listInput, char charSplit) {
    std::string joined;
    for (std::size_t i = 0; i < listInput.size(); ++i) {
        if (i > 0) joined += charSplit;
        joined += listInput[i];
    }
    return joined;
}

std::vector<std::string> ExportDataArray(const std::string& dataInput, char charSplit) {
    // Starting with one piece makes empty text yield one empty piece, not none.
    std::vector<std::string> pieces(1);
    for (char c : dataInput) {
        if (c == charSplit)
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

} // namespace zarnivo
