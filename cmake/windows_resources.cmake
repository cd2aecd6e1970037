# The Windows resources every program carries (packaging/windows/program.rc.in):
# the program's icon, drawn from packaging/gamelog.svg at the sizes Windows
# asks for, its version information and its application manifest.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)
set(_gamelog_svg ${PROJECT_SOURCE_DIR}/packaging/gamelog.svg)
set(GAMELOG_ICO ${PROJECT_BINARY_DIR}/windows/gamelog.ico)
set(_gamelog_pngs)
foreach(size 16 20 24 32 40 48 64)
  set(png ${PROJECT_BINARY_DIR}/windows/gamelog-${size}.png)
  add_custom_command(OUTPUT ${png} COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${_gamelog_svg}
                     DEPENDS ${_gamelog_svg} VERBATIM)
  list(APPEND _gamelog_pngs ${png})
endforeach()
# The largest, 256 pixels, stays PNG inside the icon file, as Windows' own icons keep it.
set(_gamelog_large ${PROJECT_BINARY_DIR}/windows/gamelog-256.png)
add_custom_command(OUTPUT ${_gamelog_large} COMMAND ${RSVG_CONVERT} -w 256 -h 256 -o ${_gamelog_large} ${_gamelog_svg}
                   DEPENDS ${_gamelog_svg} VERBATIM)
add_custom_command(OUTPUT ${GAMELOG_ICO}
                   COMMAND ${ICOTOOL} -c -o ${GAMELOG_ICO} ${_gamelog_pngs} --raw=${_gamelog_large}
                   DEPENDS ${_gamelog_pngs} ${_gamelog_large} VERBATIM)
add_custom_target(gamelog_icon DEPENDS ${GAMELOG_ICO})

# gamelog_windows_resources(TARGET "what the program is")
function(gamelog_windows_resources target description)
  set(NAME ${target})
  set(DESCRIPTION ${description})
  set(ICON ${GAMELOG_ICO})
  set(MANIFEST ${PROJECT_BINARY_DIR}/windows/${target}.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.manifest.in ${MANIFEST} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in ${PROJECT_BINARY_DIR}/windows/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${PROJECT_BINARY_DIR}/windows/${target}.rc)
  set_source_files_properties(${PROJECT_BINARY_DIR}/windows/${target}.rc PROPERTIES OBJECT_DEPENDS "${GAMELOG_ICO};${MANIFEST}")
  add_dependencies(${target} gamelog_icon)
endfunction()
