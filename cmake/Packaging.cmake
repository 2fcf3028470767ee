# Where an installed game keeps its pieces (a Debian game's layout), and its Debian package:
#   cmake --install build/release --prefix /usr   or   scripts/package
# The game in games/, its content in share/games/tumblestar, the catalogues in share/locale, the
# desktop entry, icons, AppStream metadata, manual page, changelog and copyright where the desktop
# and Debian's tools look for them.
set(TS_APP_ID org.tumblestar.Tumblestar)
set(pkg_src ${PROJECT_SOURCE_DIR}/packaging)
set(pkg_out ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${pkg_out})

# The changelog's newest entry is the version of the build: one place for the number.
file(STRINGS ${pkg_src}/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^tumblestar \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog starts with \"${changelog_head}\"; its newest entry must be version ${PROJECT_VERSION} of CMakeLists.txt")
endif()

install(TARGETS tumblestar RUNTIME DESTINATION games)
install(DIRECTORY assets/ DESTINATION share/games/tumblestar)

find_program(TS_HELP2MAN help2man)
find_program(TS_GZIP gzip REQUIRED)
set(desktop ${pkg_out}/${TS_APP_ID}.desktop)
set(metainfo ${pkg_out}/${TS_APP_ID}.metainfo.xml)
set(manpage ${pkg_out}/tumblestar.6.gz)
set(changelog ${pkg_out}/changelog.gz)
# The entry's name, comment and keywords come translated from the catalogues.
add_custom_command(OUTPUT ${desktop}
  COMMAND ${TS_MSGFMT} --desktop --template=${pkg_src}/${TS_APP_ID}.desktop.in -d ${PROJECT_SOURCE_DIR}/po -o ${desktop}
  DEPENDS ${pkg_src}/${TS_APP_ID}.desktop.in ${PROJECT_SOURCE_DIR}/po/LINGUAS ${TS_PO_FILES} VERBATIM)
# The metadata's name, summary, description and keywords come translated from the catalogues too.
configure_file(${pkg_src}/${TS_APP_ID}.metainfo.xml.in ${pkg_out}/${TS_APP_ID}.metainfo.xml.in @ONLY)
add_custom_command(OUTPUT ${metainfo}
  COMMAND ${TS_MSGFMT} --xml -L MetaInfo --template=${pkg_out}/${TS_APP_ID}.metainfo.xml.in -d ${PROJECT_SOURCE_DIR}/po -o ${metainfo}
  DEPENDS ${pkg_out}/${TS_APP_ID}.metainfo.xml.in ${PROJECT_SOURCE_DIR}/po/LINGUAS ${TS_PO_FILES} VERBATIM)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${TS_GZIP} -n -9 -c ${pkg_src}/changelog > ${changelog}
  DEPENDS ${pkg_src}/changelog VERBATIM)
set(release_outputs ${desktop} ${metainfo} ${changelog})
# The manual page is the game's own --help with the sections of packaging/tumblestar.h2m.
if(TS_HELP2MAN)
  add_custom_command(OUTPUT ${manpage}
    COMMAND ${CMAKE_COMMAND} -E env LANGUAGE=C LC_ALL=C.UTF-8
            ${TS_HELP2MAN} --no-info --section=6 --no-discard-stderr --version-string=${PROJECT_VERSION}
            "--name=physics puzzle game: tap the blocks, roll the hero onto the star" --include=${pkg_src}/tumblestar.h2m --output=${pkg_out}/tumblestar.6 $<TARGET_FILE:tumblestar>
    COMMAND ${TS_GZIP} -n -9 -f ${pkg_out}/tumblestar.6
    DEPENDS tumblestar ${pkg_src}/tumblestar.h2m VERBATIM)
  list(APPEND release_outputs ${manpage})
  install(FILES ${manpage} DESTINATION share/man/man6)
endif()
add_custom_target(release_files DEPENDS ${release_outputs})

install(FILES ${desktop} DESTINATION share/applications)
install(FILES ${metainfo} DESTINATION share/metainfo)
install(FILES ${changelog} ${pkg_src}/copyright DESTINATION share/doc/tumblestar)
foreach(size 16 22 24 32 48 64 128 256 512)
  install(FILES ${pkg_src}/icons/${size}x${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
          RENAME ${TS_APP_ID}.png)
endforeach()

# The package: cpack -G DEB in the build folder (scripts/package does it all).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tumblestar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Tumblestar developers <dev@tumblestar.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "physics puzzle game: tap the blocks, roll the hero onto the star")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Each level of Tumblestar is a small heap of blocks with a ball, the hero,"
  "among them and a star waiting somewhere. Tap the blocks: destroyable blocks"
  "vanish, explosive blocks blow up and push everything around them, strong"
  "blocks hold. Roll the hero onto the star and keep it there through a short"
  "countdown to win."
  "."
  "40 levels with hints and a level map, in six languages.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://tumblestar.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beside the libraries dpkg-shlibdeps finds: the fonts the content links to, and libcurl, which
# the game opens only when it first sends something (the multi handle's wake-up needs 7.68).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libcurl4 (>= 7.68.0)")
set(CPACK_STRIP_FILES ON)
set(CPACK_SET_DESTDIR OFF)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR})
# Only the installed files, not a build of everything (the tests and benchmarks ship in no package).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
