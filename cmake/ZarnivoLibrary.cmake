# The code is built in floors: one static library per folder of src/, each linking the
# floors it stands on. A floor sees only its own folder and the folders below it: its
# include directory (in the build tree) holds a single link, <folder> -> src/<folder>, and
# the include directories of the floors it links come with them. An include of a folder
# above therefore fails to compile ("No such file or directory"), and a call into a floor
# above fails to link.
#
# zarnivo_floor(<folder> [DEPS <floor>...] [EXCLUDE <file>...]) makes the target
# zarnivo_<folder> of every source under src/<folder> but the files (relative to it) that
# something else builds. New files are picked up at the next build without touching
# the CMake files; a folder with no source yet is an interface target, so the floors
# above it can already name it.
function(zarnivo_floor folder)
  cmake_parse_arguments(PARSE_ARGV 1 floor "" "" "DEPS;EXCLUDE")
  set(name zarnivo_${folder})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/src/app/main\\.cpp$")
  list(TRANSFORM floor_EXCLUDE PREPEND ${PROJECT_SOURCE_DIR}/src/${folder}/)
  list(REMOVE_ITEM sources ${floor_EXCLUDE})

  set(view ${PROJECT_BINARY_DIR}/floors/${folder})
  file(MAKE_DIRECTORY ${view})
  if(NOT EXISTS ${view}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${view}/${folder} SYMBOLIC)
  endif()

  set(deps)
  foreach(dep IN LISTS floor_DEPS)
    list(APPEND deps zarnivo_${dep})
  endforeach()

  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${view})
    target_link_libraries(${name} PUBLIC ${deps} PRIVATE zarnivo_warnings)
    zarnivo_quick_build(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${view})
    target_link_libraries(${name} INTERFACE ${deps})
  endif()
endfunction()
