#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zarnivo {

// Reading the game's data files: one place for the size limit and the messages.
class DataFiles {
public:
    // The whole file, refused when larger than `limit` bytes; errors name the file.
    static bool Read(const std::string& path, std::size_t limit, std::string& text, std::string& error);
    // Every *.json file under a folder, searched recursively, in sorted order.
    static bool ListJson(const std::string& folder, std::vector<std::string>& files, std::string& error);
};

} // namespace zarnivo
