// Input scripts: any bytes must give commands or one clear error naming the line, never a
// crash or a hang.
#include "app/InputScript.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

using namespace zarnivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<InputScript::Command> commands;
    std::string error;
    const bool ok = InputScript::Parse(in, "script", commands, error);
    if (!ok && error.rfind("script:", 0) != 0) __builtin_trap(); // a refusal names the line
    if (ok) {
        // Times come in ascending order, so the player can take them one after another.
        for (std::size_t i = 1; i < commands.size(); ++i)
            if (!(commands[i - 1].time <= commands[i].time)) __builtin_trap();
        InputScript player;
        for (const auto& c : commands) player.Add(c);
    }
    return 0;
}
