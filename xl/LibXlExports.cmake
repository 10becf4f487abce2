# Module-definition files for DLLs that stand in for libxl.dll, written from
# the one table of exports (libxl_exports.inc) at configure time.
#
# libxl_def_file(OUTPUT file [ONLY export...] [EXTRA line...]): the table's
# exports (only those named after ONLY, each of which must be in the table),
# then the EXTRA lines as they are.
set(LIBXL_EXPORT_TABLE ${CMAKE_CURRENT_LIST_DIR}/libxl_exports.inc)

function(libxl_def_file)
  cmake_parse_arguments(D "" "OUTPUT" "ONLY;EXTRA" ${ARGN})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${LIBXL_EXPORT_TABLE})
  file(STRINGS ${LIBXL_EXPORT_TABLE} rows REGEX "^XL_EXPORT\\(")
  set(names "")
  foreach(row IN LISTS rows)
    string(REGEX REPLACE "^XL_EXPORT\\(([A-Za-z0-9_]+).*" "\\1" name "${row}")
    list(APPEND names ${name})
  endforeach()
  if(D_ONLY)
    foreach(name IN LISTS D_ONLY)
      if(NOT name IN_LIST names)
        message(FATAL_ERROR "${name} is not in ${LIBXL_EXPORT_TABLE}")
      endif()
    endforeach()
    set(names ${D_ONLY})
  endif()
  set(text "LIBRARY libxl.dll\nEXPORTS\n")
  foreach(line IN LISTS names D_EXTRA)
    string(APPEND text "  ${line}\n")
  endforeach()
  file(CONFIGURE OUTPUT ${D_OUTPUT} CONTENT "${text}" @ONLY)
endfunction()
