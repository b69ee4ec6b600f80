#include "engine/data/DataFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace zarnivo {

bool DataFiles::Read(const std::string& path, std::size_t limit, std::string& text, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = path + ": cannot read: " + ec.message();
        return false;
    }
    if (size > limit) {
        error = path + ": file too large (" + std::to_string(size) + " bytes, at most " +
                std::to_string(limit) + ")";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        error = path + ": cannot read";
        return false;
    }
    // One read of the size checked above (a file that changed meanwhile is read up to it),
    // into the room `text` already has: a loader reading file after file into one string
    // asks for a big block only when a bigger file comes, and every big request first makes
    // the allocator sweep up all the small blocks freed since the last one.
    text.resize(static_cast<std::size_t>(size));
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) {
        text.clear();
        error = path + ": cannot read";
        return false;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    return true;
}

bool DataFiles::ListJson(const std::string& folder, std::vector<std::string>& files, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        error = folder + ": not a folder";
        return false;
    }
    files.clear();
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->path().extension() == ".json" && it->is_regular_file(ec))
            files.push_back(it->path().string());
    }
    if (ec) {
        error = folder + ": cannot list: " + ec.message();
        return false;
    }
    std::sort(files.begin(), files.end());
    return true;
}

} // namespace zarnivo
