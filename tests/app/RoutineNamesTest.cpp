// Routines called by name resolve to nothing when no component describes them, and such a
// call silently does nothing. Every name the game calls by string — in its sources and in
// its scene data (button presses, animation events) — must be described by a registered
// component.

#include "app/GameComponents.h"
#include "engine/data/ComponentRegistry.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace zarnivo {
namespace {

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every name called by string, with the first place it is called from.
std::map<std::string, std::string> CalledNames() {
    const std::filesystem::path root = ZARNIVO_SOURCE_DIR;
    // A call whose routine is a literal: on an object, on a component, or delayed.
    const std::regex inCode(
        R"re((?:CallOn|RoutineTarget::Call)\s*\([^;"]*?,\s*"(\w+)"|(?:Invoke|InvokeRepeating|CancelInvoke|CallRoutine)\s*\(\s*"(\w+)")re");
    // Button presses list their routines; animation events name one each.
    const std::regex inData(R"re("onClickRoutines"\s*:\s*\[([^\]]*)\]|"routine"\s*:\s*"(\w+)")re");
    const std::regex quoted(R"re("(\w*)")re");
    std::map<std::string, std::string> names;
    const auto note = [&](const std::string& name, const std::filesystem::path& file) {
        if (!name.empty()) names.emplace(name, std::filesystem::relative(file, root).string());
    };
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "src")) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string text = Read(entry.path());
        for (std::sregex_iterator m(text.begin(), text.end(), inCode), end; m != end; ++m)
            note((*m)[1].matched ? (*m)[1].str() : (*m)[2].str(), entry.path());
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "data")) {
        if (entry.path().extension() != ".json") continue;
        const std::string text = Read(entry.path());
        for (std::sregex_iterator m(text.begin(), text.end(), inData), end; m != end; ++m) {
            if ((*m)[2].matched) {
                note((*m)[2].str(), entry.path());
                continue;
            }
            const std::string list = (*m)[1].str();
            for (std::sregex_iterator q(list.begin(), list.end(), quoted), qend; q != qend; ++q)
                note((*q)[1].str(), entry.path());
        }
    }
    return names;
}

TEST(RoutineNamesTest, EveryRoutineCalledByNameIsDescribedOrAHookToCome) {
    ComponentRegistry registry;
    RegisterEngineComponents(registry);
    RegisterGameComponents(registry);
    std::set<std::string> described;
    for (const auto& [typeName, type] : registry.types())
        for (const RoutineInfo& routine : type->routines) described.insert(routine.name);

    const auto called = CalledNames();
    // The scan finds the calls it is meant to: names from code, buttons and animations.
    for (const char* known : {"ButtonPauseGameClick", "ButtonCloseMessage", "UpdateValueCount"})
        ASSERT_TRUE(called.count(known)) << known << " was not found by the scan";

    for (const auto& [name, where] : called) {
        EXPECT_TRUE(described.count(name))
            << "\"" << name << "\" (called in " << where << ") is a routine of no registered component";
    }
}

} // namespace
} // namespace zarnivo
