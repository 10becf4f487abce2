# Tests run under Wine through scripts/wine-run.sh (code page 936, the project's
# prefix); scripts/test.sh provides the display and a persistent wineserver.
include(${CMAKE_CURRENT_LIST_DIR}/CellhoundFixtures.cmake)
include(CTest)
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_SOURCE_DIR}/scripts/wine-run.sh" CACHE FILEPATH "" FORCE)
if(BUILD_TESTING)
  find_package(GTest CONFIG REQUIRED)
endif()

# cellhound_test(NAME name SOURCES ... LIBS ... [ARGS ...] [TIMEOUT s] [PROGRAM | SOAK] [I686]):
# one GoogleTest program, run once, labelled "unit" (fast, in process),
# "program" (starts the shipped programs) or "soak" (long). I686 also runs it
# on the shipped 32-bit build (emulated on some machines, so keep those few
# and quick); the i686_tests target builds just those.
add_custom_target(i686_tests)
function(cellhound_test)
  cmake_parse_arguments(T "I686;PROGRAM;SOAK" "NAME;TIMEOUT" "SOURCES;LIBS;ARGS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} ${T_ARGS})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
    # The 32-bit build may run emulated (qemu-i386), several times slower.
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
      set(T_TIMEOUT 900)
    endif()
  endif()
  set(labels unit)
  if(T_PROGRAM)
    set(labels program)
  elseif(T_SOAK)
    set(labels soak)
  endif()
  if(T_I686)
    list(APPEND labels i686)
    add_dependencies(i686_tests ${T_NAME})
  endif()
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS "${labels}")
endfunction()
