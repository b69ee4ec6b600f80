#pragma once

#include "engine/data/Json.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace zarnivo {

// Reading the game's data files: one place for the size limit and the messages.
class DataFiles {
public:
    // The whole file into `text` (in the room it already has), refused when larger than
    // `limit` bytes; errors name the file.
    static bool Read(const std::string& path, std::size_t limit, std::string& text, std::string& error);
    // Every *.json file under a folder, searched recursively, in sorted order.
    static bool ListJson(const std::string& folder, std::vector<std::string>& files, std::string& error);

    // Reads named things (clips, animator states, ...) from several files as one load:
    // `parse(text, file, list, error)` fills a list of shared pointers with a `name`; a name
    // given twice in the load is an error; `add` takes every item only when all files read.
    template <class List, class Parse, class Add>
    static bool LoadNamed(const std::vector<std::string>& files, const char* what, Parse parse, Add add,
                          std::string& error) {
        List all;
        std::map<std::string, std::string> fileOf; // name → the file of this load that has it
        std::string text;
        for (const std::string& file : files) {
            if (!Read(file, Json::Limits{}.maxBytes, text, error)) return false;
            List items;
            if (!parse(text, file, items, error)) return false;
            for (auto& item : items) {
                const auto [it, added] = fileOf.try_emplace(item->name, file);
                if (!added) {
                    error =
                        file + ": " + what + " \"" + item->name + "\" is already defined in " + it->second;
                    return false;
                }
                all.push_back(std::move(item));
            }
        }
        for (auto& item : all) add(std::move(item));
        return true;
    }
};

} // namespace zarnivo
