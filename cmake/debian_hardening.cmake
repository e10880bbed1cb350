# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's hardening flags, as dpkg-buildflags gives them with every hardening
# feature on: fortify, stack protector, format checks, relro and bind-now.
# The build type keeps choosing optimisation and debug information, and PIE is
# asked of CMake itself so that both compilers get it.
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(STATUS "dpkg-buildflags not found: built without Debian's hardening flags")
  return()
endif()

function(debian_build_flags kind out)
  # The source tree is the package's root for -ffile-prefix-map.
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(g|O.*)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

debian_build_flags(CPPFLAGS hardening_cpp_flags)
debian_build_flags(CXXFLAGS hardening_cxx_flags)
debian_build_flags(LDFLAGS hardening_link_flags)
# Fortify works only on optimised code; an unoptimised build would warn in
# every file.
list(TRANSFORM hardening_cpp_flags REPLACE "^(-D_FORTIFY_SOURCE.*)$" "$<$<NOT:$<CONFIG:Debug>>:\\1>")
add_compile_options(${hardening_cpp_flags} ${hardening_cxx_flags})
add_link_options(${hardening_link_flags})

include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
message(STATUS "Debian hardening: ${hardening_cpp_flags} ${hardening_cxx_flags}; links with ${hardening_link_flags}; PIE")
