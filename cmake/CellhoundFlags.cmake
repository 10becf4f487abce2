# Sources are UTF-8; every narrow literal is a GBK byte string at run time.
add_compile_options(
  -finput-charset=UTF-8 -fexec-charset=CP936
  -Wall -Wextra -Wno-unused-parameter
  $<$<COMPILE_LANGUAGE:CXX>:-Wno-missing-field-initializers>)
add_compile_definitions(WINVER=0x0601 _WIN32_WINNT=0x0601 _WIN32_IE=0x0700 NOMINMAX WIN32_LEAN_AND_MEAN)
add_link_options(-static -static-libgcc -static-libstdc++)
# Sections at page-aligned file offsets: Wine then maps an image's sections
# instead of reading the whole file into fresh memory at every start (most
# of a program's megabytes are debug information no start ever touches).
add_link_options(-Wl,--file-alignment=0x1000)
# A 32-bit program gets 4 GB of address space on 64-bit Windows, not 2 GB:
# a big workbook's cells fit.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  string(APPEND CMAKE_EXE_LINKER_FLAGS " -Wl,--large-address-aware")
endif()
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "" FORCE)
endif()
