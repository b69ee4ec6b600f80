#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace zarnivo {

struct ProcessResult {
    int exitCode = -1;
    std::string out; // standard output
};

// Runs a shell command line, capturing its standard output.
inline ProcessResult RunCommand(const std::string& commandLine) {
    ProcessResult r;
    FILE* pipe = popen(commandLine.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Runs the game binary with the given arguments (already quoted as needed).
inline ProcessResult RunGame(const std::string& args) {
    return RunCommand(std::string(ZARNIVO_BINARY) + " " + args);
}

// The last line of a text (the state record is printed last).
inline std::string LastLine(const std::string& text) {
    std::string t = text;
    while (!t.empty() && t.back() == '\n') t.pop_back();
    const auto nl = t.rfind('\n');
    return nl == std::string::npos ? t : t.substr(nl + 1);
}

} // namespace zarnivo
