# Installs the build tree into PREFIX afresh and checks what a desktop and the installed program
# rely on. Run by ctest (tests/install/CMakeLists.txt).

function(fail)
  string(JOIN "" message ${ARGN})
  message(FATAL_ERROR "${message}")
endfunction()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  fail("cmake --install failed (${result}):\n${output}")
endif()

set(program "${PREFIX}/${BINDIR}/kelvara")
set(viewer "${PREFIX}/${MODULEDIR}/kelvara-help")
set(windows "${PREFIX}/${MODULEDIR}/${WINDOW_MODULE}")
set(help "${PREFIX}/${DATADIR}/kelvara/Kelvara.HLP")
set(desktop "${PREFIX}/${DATADIR}/applications/${APP_ID}.desktop")
set(icon "${PREFIX}/${DATADIR}/icons/hicolor/scalable/apps/${APP_ID}.svg")
set(metainfo "${PREFIX}/${DATADIR}/metainfo/${APP_ID}.metainfo.xml")
foreach(path IN ITEMS "${program}" "${viewer}" "${windows}" "${help}" "${desktop}" "${icon}"
                      "${metainfo}")
  if(NOT EXISTS "${path}")
    fail("not installed: ${path}")
  endif()
endforeach()
foreach(path IN ITEMS "${program}" "${viewer}")
  execute_process(COMMAND test -x "${path}" RESULT_VARIABLE not_executable)
  if(NOT not_executable EQUAL 0)
    fail("the installed program may not be run: ${path}")
  endif()
endforeach()
# The program starts its help viewer from the library folder: none lies beside it.
if(EXISTS "${PREFIX}/${BINDIR}/kelvara-help")
  fail("the help viewer was installed beside the program")
endif()
# So does it load its windows' module.
if(EXISTS "${PREFIX}/${BINDIR}/${WINDOW_MODULE}")
  fail("the window module was installed beside the program")
endif()

# The command-line tool runs from the installed tree, with no display.
set(tool "${PREFIX}/${BINDIR}/kelvara-calc")
execute_process(COMMAND env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
                        "${tool}" busbar-rating --width 12 --thickness 3 --json
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT output MATCHES "\"text\": \"101.2\"")
  fail("the installed kelvara-calc did not rate a 12 x 3 bar (${result}):\n${output}${errors}")
endif()
# Its pictures come from the module in the installed library folder: nothing lies beside it.
if(EXISTS "${PREFIX}/${BINDIR}/${PICTURE_MODULE}")
  fail("the picture module was installed beside the tool")
endif()
execute_process(COMMAND env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
                        "${tool}" graph --starter dol --png "${PREFIX}/graph.png"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT EXISTS "${PREFIX}/graph.png")
  fail("the installed kelvara-calc drew no graph (${result}):\n${output}${errors}")
endif()
file(READ "${PREFIX}/graph.png" png_signature LIMIT 8 HEX)
if(NOT png_signature STREQUAL "89504e470d0a1a0a")
  fail("the installed kelvara-calc's graph.png is no PNG picture")
endif()
file(SHA256 "${SOURCE_DIR}/help/Kelvara.HLP" expected_help)
file(SHA256 "${help}" installed_help)
if(NOT installed_help STREQUAL expected_help)
  fail("the installed help file differs from help/Kelvara.HLP")
endif()
# The help file belongs in the data folder only: one beside the installed program would hide a
# lookup that cannot find the data folder.
file(GLOB beside_program LIST_DIRECTORIES false "${PREFIX}/${BINDIR}/*.[Hh][Ll][Pp]")
if(beside_program)
  fail("a help file was installed beside the program: ${beside_program}")
endif()

# The desktop entry starts the installed program and shows the installed icon; the metainfo
# points at the entry.
file(STRINGS "${desktop}" exec_line REGEX "^Exec=")
string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" exec_program "${exec_line}")
if(NOT EXISTS "${PREFIX}/${BINDIR}/${exec_program}")
  fail("the desktop entry starts \"${exec_program}\", which is not installed in ${BINDIR}")
endif()
file(STRINGS "${desktop}" icon_line REGEX "^Icon=")
if(NOT icon_line STREQUAL "Icon=${APP_ID}")
  fail("the desktop entry's icon is \"${icon_line}\", the installed icon is ${APP_ID}.svg")
endif()
file(READ "${metainfo}" metainfo_text)
if(NOT metainfo_text MATCHES "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>")
  fail("the metainfo does not launch ${APP_ID}.desktop")
endif()

# The probe, placed where the installed program is, looks the help file up as it would.
get_filename_component(probe_name "${PROBE}" NAME)
file(COPY "${PROBE}" DESTINATION "${PREFIX}/${BINDIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen
                        "${PREFIX}/${BINDIR}/${probe_name}"
                RESULT_VARIABLE result OUTPUT_VARIABLE answer ERROR_VARIABLE errors
                OUTPUT_STRIP_TRAILING_WHITESPACE)
file(REMOVE "${PREFIX}/${BINDIR}/${probe_name}")
if(NOT result EQUAL 0)
  fail("the probe failed (${result}):\n${errors}")
endif()
string(REPLACE "\n" ";" answer "${answer}")
list(LENGTH answer lines)
if(NOT lines EQUAL 5)
  fail("the probe answered \"${answer}\"")
endif()
list(GET answer 0 found_help)
list(GET answer 1 page)
list(GET answer 2 viewer_process)
list(GET answer 3 desktop_file_name)
list(GET answer 4 loaded_window)
# A window other than the main window, built from the installed module as the program builds it.
if(NOT loaded_window STREQUAL "kelvara::TBBRating Busbar Rating")
  fail("the installed program's windows did not load: \"${loaded_window}\"")
endif()
file(REAL_PATH "${help}" help_real)
if(found_help STREQUAL "")
  fail("the installed program does not find its help file ${help}")
endif()
file(REAL_PATH "${found_help}" found_real)
if(NOT found_real STREQUAL help_real)
  fail("the installed program finds the help file ${found_help}, not ${help}")
endif()
if(NOT viewer_process STREQUAL "process")
  fail("the installed program did not start its help viewer ${viewer}:\n${errors}")
endif()
if(NOT page STREQUAL "contents")
  fail("the installed program's help viewer shows \"${page}\", not the contents:\n${errors}")
endif()
if(NOT desktop_file_name STREQUAL APP_ID)
  fail("the program groups its windows under \"${desktop_file_name}\", the installed entry is "
       "${APP_ID}.desktop")
endif()
file(REMOVE_RECURSE "${PREFIX}")
