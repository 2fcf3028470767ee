# The catalogues of po/<lang>.po, compiled by msgfmt into <build>/locale/<lang>/LC_MESSAGES/tumblestar.mo,
# where the game finds them from its executable (and from share/locale once installed).
find_program(TS_MSGFMT msgfmt REQUIRED)
file(STRINGS ${PROJECT_SOURCE_DIR}/po/LINGUAS linguas REGEX "^[^#]")
string(REGEX REPLACE "[ \t]+" ";" TS_LANGUAGES "${linguas}")
list(FILTER TS_LANGUAGES EXCLUDE REGEX "^$")
set(mo_files)
set(TS_PO_FILES)
foreach(lang IN LISTS TS_LANGUAGES)
  set(mo ${CMAKE_BINARY_DIR}/locale/${lang}/LC_MESSAGES/tumblestar.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/locale/${lang}/LC_MESSAGES
    COMMAND ${TS_MSGFMT} --check -o ${mo} ${PROJECT_SOURCE_DIR}/po/${lang}.po
    DEPENDS ${PROJECT_SOURCE_DIR}/po/${lang}.po VERBATIM)
  list(APPEND mo_files ${mo})
  list(APPEND TS_PO_FILES ${PROJECT_SOURCE_DIR}/po/${lang}.po)
  install(FILES ${mo} DESTINATION share/locale/${lang}/LC_MESSAGES)
endforeach()
add_custom_target(translations ALL DEPENDS ${mo_files})
