# What keeps a fresh build short on CI's two cores.
#
# The linker: lld when the compiler can drive it. The default one spends seconds on each
# debug program (the game, the test program, the services, the benchmarks, the fuzz
# replays); lld links the same in a fraction of that.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld ZARNIVO_HAS_LLD)
if(ZARNIVO_HAS_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Precompiled system headers: a good part of each file's compile time goes into parsing
# the standard library, glm and GoogleTest. Each library and test program of many files
# precompiles them once (a shared one would not do: the floors differ in the macros their
# libraries define, and GCC refuses a header built under other macros). The debug preset
# turns this on; the other presets compile every file on its own, which keeps each file's
# own includes honest.
option(ZARNIVO_QUICK_BUILD "Precompile the system headers of the game's libraries and tests" OFF)

# The system headers nearly every file of the game includes.
set(ZARNIVO_PCH_GAME
  <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional> <string>
  <string_view> <unordered_map> <utility> <vector>
  <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp> <glm/mat4x4.hpp> <glm/gtc/quaternion.hpp>)

# zarnivo_quick_build(<target> [HEADERS <header>...]): the target precompiles the game's
# system headers and the ones named.
function(zarnivo_quick_build target)
  if(NOT ZARNIVO_QUICK_BUILD)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 quick "" "" "HEADERS")
  target_precompile_headers(${target} PRIVATE ${ZARNIVO_PCH_GAME} ${quick_HEADERS})
endfunction()
