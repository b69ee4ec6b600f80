# What `cmake --install` puts where: the game (and the services when this tree builds them),
# its scene data, the desktop entry, the icons, the AppStream metainfo and the manual page,
# each in its usual place under the prefix.
include(GNUInstallDirs)

set(ZARNIVO_APP_ID org.zarnivo.Zarnivo)
set(ZARNIVO_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)

# Where the data goes, relative to the prefix (Debian puts a game's data under share/games).
set(ZARNIVO_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/zarnivo" CACHE STRING
    "Where the game's data is installed, relative to the install prefix")
cmake_path(ABSOLUTE_PATH ZARNIVO_INSTALL_DATADIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} OUTPUT_VARIABLE _data)
# The data folder the game falls back on when it finds none beside itself.
set(ZARNIVO_DATA_DIR "${_data}" CACHE PATH "The game's data folder when none is found beside the program")

# The program looks for its data where the install puts it, relative to itself, so a prefix
# given only at install time (`cmake --install --prefix …`) or an unpacked copy works; then
# in a `data` folder beside itself, which is where the build folder links the source tree's.
file(RELATIVE_PATH ZARNIVO_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${_data})
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/app/DataDir.cpp TARGET_DIRECTORY zarnivo PROPERTIES
  COMPILE_DEFINITIONS "ZARNIVO_DATA_FROM_BIN=\"${ZARNIVO_DATA_FROM_BIN}\";ZARNIVO_BUILTIN_DATA_DIR=\"${ZARNIVO_DATA_DIR}\"")
# The video module the same way: where the install puts it, relative to the program.
file(RELATIVE_PATH ZARNIVO_VIDEO_MODULE_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/zarnivo)
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/app/VideoModule.cpp TARGET_DIRECTORY zarnivo PROPERTIES
  COMPILE_DEFINITIONS "ZARNIVO_VIDEO_MODULE_FROM_BIN=\"${ZARNIVO_VIDEO_MODULE_FROM_BIN}\"")
add_custom_command(TARGET zarnivo POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E create_symlink ${PROJECT_SOURCE_DIR}/data $<TARGET_FILE_DIR:zarnivo>/data)

# The newest release the metainfo lists and the Debian changelog's top entry are this version.
file(READ ${ZARNIVO_PACKAGING}/${ZARNIVO_APP_ID}.metainfo.xml.in _metainfo)
string(REGEX MATCH "<release version=\"([^\"]*)\"" _ "${_metainfo}")
set(_released "${CMAKE_MATCH_1}")
file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog _changelog LIMIT_COUNT 1)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/debian/changelog)
string(REGEX MATCH "^zarnivo \\(([^)]*)\\)" _ "${_changelog}")
if(NOT _released STREQUAL PROJECT_VERSION OR NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "The project is version ${PROJECT_VERSION}, the metainfo's newest release "
    "'${_released}' and debian/changelog's '${CMAKE_MATCH_1}': give the new version a release in "
    "packaging/${ZARNIVO_APP_ID}.metainfo.xml.in and an entry in debian/changelog")
endif()

# The icon, painted by the game's own icon painter at every size the icon theme uses.
if(NOT TARGET PkgConfig::STB)
  pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
endif()
add_executable(paint_icon tools/paint_icon.cpp)
target_link_libraries(paint_icon PRIVATE zarnivo_render PkgConfig::STB zarnivo_warnings)
set(ZARNIVO_ICON_DIR ${CMAKE_CURRENT_BINARY_DIR}/icons)
set(ZARNIVO_ICONS)
foreach(size 16 32 48 64 128 256 512)
  list(APPEND ZARNIVO_ICONS ${ZARNIVO_ICON_DIR}/${size}x${size}/apps/${ZARNIVO_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${ZARNIVO_ICONS}
  COMMAND paint_icon ${ZARNIVO_ICON_DIR} ${ZARNIVO_APP_ID}
  DEPENDS paint_icon
  COMMENT "Painting the game's icon")
add_custom_target(zarnivo_icons ALL DEPENDS ${ZARNIVO_ICONS})

# Every program this tree builds is named in the metainfo.
set(ZARNIVO_PROGRAMS zarnivo)
foreach(service zarnivo-scored zarnivo-roomd)
  if(TARGET ${service})
    list(APPEND ZARNIVO_PROGRAMS ${service})
  endif()
endforeach()
list(TRANSFORM ZARNIVO_PROGRAMS REPLACE "(.+)" "    <binary>\\1</binary>" OUTPUT_VARIABLE _binaries)
list(JOIN _binaries "\n" ZARNIVO_PROVIDED_BINARIES)
configure_file(${ZARNIVO_PACKAGING}/${ZARNIVO_APP_ID}.metainfo.xml.in
  ${CMAKE_CURRENT_BINARY_DIR}/${ZARNIVO_APP_ID}.metainfo.xml @ONLY)
set(ZARNIVO_MANUAL_DATADIR ${_data})
configure_file(${ZARNIVO_PACKAGING}/zarnivo.6.in ${CMAKE_CURRENT_BINARY_DIR}/zarnivo.6 @ONLY)

install(TARGETS ${ZARNIVO_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS zarnivo_video LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/zarnivo)
# The notes on the data formats are for the game's developers, not for players.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${ZARNIVO_INSTALL_DATADIR} PATTERN "*.md" EXCLUDE)
install(FILES ${ZARNIVO_PACKAGING}/${ZARNIVO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${ZARNIVO_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${ZARNIVO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/zarnivo.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The install test installs this build: everything installed must be built before it runs.
if(TARGET zarnivo_tests)
  add_dependencies(zarnivo_tests zarnivo_icons zarnivo_video ${ZARNIVO_PROGRAMS})
endif()
