#pragma once

#include "engine/data/Json.h"

#include <initializer_list>
#include <string>

namespace zarnivo {

// Base of the readers of one data file (clips, animator states, sound recipes): every
// failure names the file and the JSON path.
class DataReader {
public:
    DataReader(const std::string& file, std::string& error) : file_(file), error_(error) {}

protected:
    bool Fail(const std::string& path, const std::string& message);
    // An object key that is not one of `allowed` is an error listing the allowed ones.
    bool OnlyKeys(const Json& node, const std::string& path, std::initializer_list<const char*> allowed);
    static std::string Expected(const char* what, const Json& got);
    // A float as short text for messages ("0.5", "3").
    static std::string Number(float v);

    const std::string& file_;
    std::string& error_;
};

} // namespace zarnivo
