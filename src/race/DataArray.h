#pragma once

#include <string>
#include <vector>

namespace zarnivo {

// Name lists travel between the two phones as one text: "A;B".
// Joins the items with the separator between them and none at the end.
std::string ImportDataArray(const std::vector<std::string>& listInput, char charSplit);
// Every piece between separators, empty ones included, in order.
std::vector<std::string> ExportDataArray(const std::string& dataInput, char charSplit);

} // namespace zarnivo
