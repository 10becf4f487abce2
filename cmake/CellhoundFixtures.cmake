# cellhound_fixtures(TARGET target SCRIPT script.py OUTPUT folder COMMENT text):
# a target that has the test script (in the current source folder, or a full
# path) write its
# workbooks into folder at build time, again when the script or the shared
# writers (tests/support/fixtures.py, xls_writer.py) change. Debian's xlwt, openpyxl and
# xlrd import only in /usr/bin/python3.
function(cellhound_fixtures)
  cmake_parse_arguments(F "" "TARGET;SCRIPT;OUTPUT;COMMENT" "" ${ARGN})
  set(support ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../tests/support)
  get_filename_component(script ${F_SCRIPT} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  add_custom_command(
    OUTPUT ${F_OUTPUT}/.stamp
    COMMAND ${CMAKE_COMMAND} -E env PYTHONPATH=${support}
            /usr/bin/python3 ${script} ${F_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -E touch ${F_OUTPUT}/.stamp
    DEPENDS ${script} ${support}/fixtures.py ${support}/xls_writer.py
    COMMENT ${F_COMMENT})
  add_custom_target(${F_TARGET} DEPENDS ${F_OUTPUT}/.stamp)
endfunction()
