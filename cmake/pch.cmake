# Precompiled headers of the standard library and the third-party libraries, at a fixed path in the
# user's cache folder, keyed by the compiler, the flags and the header's text, so that every checkout
# of the same commit shares them and the compiler cache keeps hitting. CMake's own precompiled headers
# live in the build folder, which defeats the cache in a second checkout. Only headers from outside
# the source tree go in: a project header precompiled at one checkout's path would clash with the same
# header included from another's.
#
#   common   cmake/pch/common.h: libraries and programs
#   cold     cmake/pch/common.h with the flags of the libraries that are not hot (see flags.cmake)
#   tests    cmake/pch/common.h and cmake/pch/tests.h: the test programs, with the test framework
#
# The templates that the headers use are instantiated once, in the precompiled header, instead of in
# every unit; a system header that changes (a package upgrade) rebuilds the precompiled header.

option(ORVIK_PCH "Use the shared precompiled headers (clang only)" ON)

if(ORVIK_PCH AND CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND NOT ORVIK_FUZZ)
  if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(_cache_root $ENV{XDG_CACHE_HOME})
  else()
    set(_cache_root $ENV{HOME}/.cache)
  endif()
  set(_pch_dir ${_cache_root}/gloomdelver/pch)

  string(TOUPPER "${CMAKE_BUILD_TYPE}" _build_type)
  get_directory_property(_options COMPILE_OPTIONS)
  get_directory_property(_definitions COMPILE_DEFINITIONS)
  separate_arguments(_flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${_build_type}}")
  set(ORVIK_PCH_FLAGS ${_flags} ${_options} -std=c++20)
  foreach(definition IN LISTS _definitions)
    list(APPEND ORVIK_PCH_FLAGS -D${definition})
  endforeach()

  string(SHA256 _build_key "${CMAKE_BINARY_DIR}")
  string(SUBSTRING ${_build_key} 0 12 _build_key)

  # orvik_precompile(<name> HEADERS <files joined into one header> [DEFINITIONS <-D flags>]
  # [FLAGS <flags>]) defines the target orvik_pch_<name> and sets ORVIK_PCH_<name> to the precompiled
  # file. The definitions and flags must be ones that every unit using it is compiled with: clang
  # refuses a precompiled header whose macros (those of the optimisation level among them) the unit's
  # command line contradicts.
  function(orvik_precompile name)
    cmake_parse_arguments(ARG "" "" "HEADERS;DEFINITIONS;FLAGS" ${ARGN})
    set(header "")
    foreach(file IN LISTS ARG_HEADERS)
      file(READ ${file} text)
      string(APPEND header "${text}")
      set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    endforeach()
    set(flags ${ORVIK_PCH_FLAGS} ${ARG_DEFINITIONS} ${ARG_FLAGS})
    string(SHA256 key "${CMAKE_CXX_COMPILER_VERSION}|${CMAKE_CXX_COMPILER}|${flags}|${header}")
    string(SUBSTRING ${key} 0 24 key)
    set(source ${_pch_dir}/${key}.h)
    set(output ${_pch_dir}/${key}.pch)
    if(NOT EXISTS ${source})
      file(MAKE_DIRECTORY ${_pch_dir})
      file(WRITE ${source}.${_build_key}.tmp "${header}")
      file(RENAME ${source}.${_build_key}.tmp ${source})
    endif()
    # Written to a temporary name and renamed, so that parallel builds never read half a file; the
    # dependency file lists the system headers read, so that a changed one rebuilds it.
    set(temporary ${output}.${_build_key}.tmp)
    set(depfile ${CMAKE_BINARY_DIR}/pch_${name}.d)
    add_custom_command(
      OUTPUT ${output}
      COMMAND ${CMAKE_CXX_COMPILER} ${flags} -x c++-header ${source} -fpch-instantiate-templates
              -Xclang -fno-pch-timestamp -MD -MT ${output} -MF ${depfile} -o ${temporary}
      COMMAND ${CMAKE_COMMAND} -E rename ${temporary} ${output}
      DEPENDS ${source}
      DEPFILE ${depfile}
      COMMENT "Precompiling the ${name} headers"
      VERBATIM)
    add_custom_target(orvik_pch_${name} DEPENDS ${output})
    set(ORVIK_PCH_${name} ${output} PARENT_SCOPE)
  endfunction()

  orvik_precompile(common HEADERS ${CMAKE_SOURCE_DIR}/cmake/pch/common.h)
  if(ORVIK_COLD_LIBRARY_FLAG_LIST)
    orvik_precompile(cold HEADERS ${CMAKE_SOURCE_DIR}/cmake/pch/common.h FLAGS ${ORVIK_COLD_LIBRARY_FLAG_LIST})
  endif()
  if(ORVIK_TESTS)
    # The test framework's own definition, which every test program is compiled with.
    orvik_precompile(tests
      HEADERS ${CMAKE_SOURCE_DIR}/cmake/pch/common.h ${CMAKE_SOURCE_DIR}/cmake/pch/tests.h
      DEFINITIONS -DGTEST_HAS_PTHREAD=1
      FLAGS ${ORVIK_TEST_FLAG_LIST})
  endif()

  # orvik_use_pch(<target> [<name>]): the target's units start from the named precompiled header
  # (common by default).
  function(orvik_use_pch target)
    set(name common)
    if(ARGC GREATER 1)
      set(name ${ARGV1})
    endif()
    add_dependencies(${target} orvik_pch_${name})
    target_compile_options(${target} PRIVATE
      "SHELL:-Xclang -include-pch -Xclang ${ORVIK_PCH_${name}}")
  endfunction()
else()
  function(orvik_use_pch target)
  endfunction()
endif()
