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
# the standard library, glm and GoogleTest. The game's libraries share one precompiled
# header (building it once per library cost a few seconds of each); a program that wants
# more headers (the test program: GoogleTest) precompiles its own. GCC checks a header
# against the macros it is used under and refuses a mismatch (an error with -Winvalid-pch
# and -Werror), so a sharing that stopped being valid shows at once. The debug preset turns
# this on; the other presets compile every file on its own, which keeps each file's own
# includes honest.
option(ZARNIVO_QUICK_BUILD "Shorter debug builds: shared precompiled system headers, fewer compiler garbage collections" OFF)

# GCC collects its own garbage many times in each of the game's larger files, a tenth of
# their compile time; with a gigabyte of room before the first collection it mostly never
# does (each compiler then takes up to about a gigabyte, two of them fit a CI machine).
if(ZARNIVO_QUICK_BUILD)
  add_compile_options("$<$<COMPILE_LANG_AND_ID:CXX,GNU>:--param=ggc-min-expand=1000;--param=ggc-min-heapsize=1048576>")
endif()

# The system headers nearly every file of the game includes.
set(ZARNIVO_PCH_GAME
  <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional> <string>
  <string_view> <unordered_map> <utility> <vector>
  <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp> <glm/mat4x4.hpp> <glm/gtc/quaternion.hpp>)

if(ZARNIVO_QUICK_BUILD)
  # The shared header is compiled under the flags every library has (no macros of its own).
  set(_pch_source ${CMAKE_CURRENT_BINARY_DIR}/zarnivo_pch.cpp)
  if(NOT EXISTS ${_pch_source})
    file(WRITE ${_pch_source} "// Holds the game libraries' shared precompiled header.\n")
  endif()
  add_library(zarnivo_pch OBJECT ${_pch_source})
  target_link_libraries(zarnivo_pch PRIVATE glm::glm zarnivo_warnings)
  target_precompile_headers(zarnivo_pch PRIVATE ${ZARNIVO_PCH_GAME})
endif()

# zarnivo_quick_build(<target> [HEADERS <header>...]): the target uses the game's shared
# precompiled header, or precompiles the game's system headers and the ones named.
function(zarnivo_quick_build target)
  if(NOT ZARNIVO_QUICK_BUILD)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 quick "" "" "HEADERS")
  if(quick_HEADERS)
    target_precompile_headers(${target} PRIVATE ${ZARNIVO_PCH_GAME} ${quick_HEADERS})
  else()
    target_precompile_headers(${target} REUSE_FROM zarnivo_pch)
  endif()
endfunction()
