/*
 * Owns one directory made by mkdtemp: the constructor makes it or throws, and the destructor
 * deletes the whole tree, which is why copying is disabled.
 */
#pragma once

#include <filesystem>
#include <stdexcept>
#include <stdlib.h>
#include <string>

namespace zarnivo {

// A fresh directory for one test, removed with everything in it afterwards.
class TempDir {
public:
    TempDir() {
        // mkdtemp overwrites the trailing X characters in place, so it needs a writable buffer,
        // and the real name is known only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "zarnivo-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

} // namespace zarnivo
