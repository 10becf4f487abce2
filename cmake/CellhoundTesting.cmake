# Tests run under Wine through scripts/wine-run.sh (code page 936, the project's
# prefix); scripts/test.sh provides the display and a persistent wineserver.
include(${CMAKE_CURRENT_LIST_DIR}/CellhoundFixtures.cmake)
include(CTest)
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_SOURCE_DIR}/scripts/wine-run.sh" CACHE FILEPATH "" FORCE)
if(BUILD_TESTING)
  find_package(GTest CONFIG REQUIRED)
endif()

# cellhound_test(NAME name SOURCES ... LIBS ... [ARGS ...] [TIMEOUT s] [I686]):
# one GoogleTest program, run once. I686 also runs it on the shipped 32-bit
# build (emulated on some machines, so keep those few and quick).
function(cellhound_test)
  cmake_parse_arguments(T "I686" "NAME;TIMEOUT" "SOURCES;LIBS;ARGS" ${ARGN})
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
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT})
  if(T_I686)
    set_tests_properties(${T_NAME} PROPERTIES LABELS i686)
  endif()
endfunction()
