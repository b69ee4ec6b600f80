#include "engine/data/PrefabLibrary.h"

#include "engine/Scene.h"
#include "engine/data/Json.h"
#include "engine/data/PrefabLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace zarnivo {

namespace {

bool ReadFile(const std::string& path, std::size_t limit, std::string& text, std::string& error) {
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
    if (in.is_open()) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        error = path + ": cannot read";
        return false;
    }
    return true;
}

} // namespace

bool PrefabLibrary::LoadFile(const std::string& path, std::string& error) {
    return Load({path}, error);
}

bool PrefabLibrary::LoadFolder(const std::string& path, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_directory(path, ec)) {
        error = path + ": not a folder";
        return false;
    }
    std::vector<std::string> files;
    for (auto it = std::filesystem::recursive_directory_iterator(path, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->path().extension() == ".json" && it->is_regular_file(ec))
            files.push_back(it->path().string());
    }
    if (ec) {
        error = path + ": cannot list: " + ec.message();
        return false;
    }
    std::sort(files.begin(), files.end());
    return Load(files, error);
}

bool PrefabLibrary::Load(const std::vector<std::string>& files, std::string& error) {
    PrefabLoader loader(registry_, [this](const std::string& name) { return Find(name); });
    const Json::Limits limits;
    for (const std::string& file : files) {
        std::string text, parseError;
        if (!ReadFile(file, limits.maxBytes, text, error)) return false;
        Json document;
        if (!Json::Parse(text, document, parseError, limits)) {
            error = file + ": " + parseError;
            return false;
        }
        if (!loader.AddFile(file, std::move(document), error)) return false;
    }
    std::vector<PrefabLoader::Prefab> built;
    if (!loader.Build(built, error)) return false;
    for (auto& p : built) prefabs_.emplace(p.name, std::move(p.root));
    return true;
}

const GameObject* PrefabLibrary::Find(const std::string& name) const {
    const auto it = prefabs_.find(name);
    return it == prefabs_.end() ? nullptr : it->second.get();
}

GameObject* PrefabLibrary::Instantiate(const std::string& name, Scene& scene, GameObject* parent) const {
    const GameObject* original = Find(name);
    return original ? scene.Instantiate(*original, parent) : nullptr;
}

} // namespace zarnivo
