#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "platform/Log.h"

#include <cstdio>

int main(int argc, char** argv) {
    zarnivo::AppOptions options;
    std::string message;
    int exitCode = 0;
    if (!options.Parse(argc, argv, message, exitCode)) {
        if (exitCode == 0)
            std::printf("%s\n", message.c_str());
        else
            zarnivo::Log::Error(message);
        return exitCode;
    }
    return zarnivo::GameApp(std::move(options)).Run();
}
