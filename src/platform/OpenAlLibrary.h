#pragma once

#include "platform/SharedLibrary.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <memory>
#include <string>

// Every OpenAL function the game's sound calls.
#define ZARNIVO_OPENAL_FUNCTIONS(X)                                                                          \
    X(alcOpenDevice)                                                                                         \
    X(alcCloseDevice)                                                                                        \
    X(alcCreateContext)                                                                                      \
    X(alcDestroyContext)                                                                                     \
    X(alcMakeContextCurrent)                                                                                 \
    X(alcIsExtensionPresent)                                                                                 \
    X(alcGetIntegerv)                                                                                        \
    X(alGetError)                                                                                            \
    X(alGenSources)                                                                                          \
    X(alDeleteSources)                                                                                       \
    X(alGenBuffers)                                                                                          \
    X(alDeleteBuffers)                                                                                       \
    X(alBufferData)                                                                                          \
    X(alGetSourcei)                                                                                          \
    X(alSourcei)                                                                                             \
    X(alSourcef)                                                                                             \
    X(alSourcePlay)                                                                                          \
    X(alSourcePause)                                                                                         \
    X(alSourceStop)

namespace zarnivo {

// OpenAL Soft, opened the first time the game makes its sound output (only a game played in
// a window does).
struct OpenAlLibrary {
    static constexpr const char* kSoname = "libopenal.so.1";

    ZARNIVO_OPENAL_FUNCTIONS(ZARNIVO_LIBRARY_SLOT)

    // The library, loaded at the first call; null when it cannot be, with the reason in `why`
    // (the same at every call).
    static const OpenAlLibrary* Get(std::string& why);
    // A table of the library `soname`; null, with the reason, when it or a function is missing.
    static std::unique_ptr<const OpenAlLibrary> Load(const std::string& soname, std::string& error);
};

} // namespace zarnivo
