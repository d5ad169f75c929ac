# A precompiled standard-library header at a fixed path in the user's cache folder, keyed by the
# compiler, the flags and the header's content, so that every checkout of the same commit shares
# it and the compiler cache keeps hitting. CMake's own precompiled headers live in the build
# folder, which defeats the cache in a second checkout.

option(ORVIK_PCH "Use the shared precompiled standard-library header (clang only)" ON)

if(ORVIK_PCH AND CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND NOT ORVIK_FUZZ)
  if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(_cache_root $ENV{XDG_CACHE_HOME})
  else()
    set(_cache_root $ENV{HOME}/.cache)
  endif()

  string(TOUPPER "${CMAKE_BUILD_TYPE}" _build_type)
  get_directory_property(_options COMPILE_OPTIONS)
  get_directory_property(_definitions COMPILE_DEFINITIONS)
  separate_arguments(_flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${_build_type}}")
  set(_pch_flags ${_flags} ${_options} -std=c++20)
  foreach(definition IN LISTS _definitions)
    list(APPEND _pch_flags -D${definition})
  endforeach()

  file(READ ${CMAKE_SOURCE_DIR}/cmake/pch/std.h _header)
  string(SHA256 _key "${CMAKE_CXX_COMPILER_VERSION}|${CMAKE_CXX_COMPILER}|${_pch_flags}|${_header}")
  string(SUBSTRING ${_key} 0 24 _key)
  set(_pch_dir ${_cache_root}/gloomdelver/pch)
  set(ORVIK_PCH_HEADER ${_pch_dir}/${_key}.h)
  set(ORVIK_PCH_FILE ${_pch_dir}/${_key}.pch)
  if(NOT EXISTS ${ORVIK_PCH_HEADER})
    file(MAKE_DIRECTORY ${_pch_dir})
    file(WRITE ${ORVIK_PCH_HEADER}.tmp "${_header}")
    file(RENAME ${ORVIK_PCH_HEADER}.tmp ${ORVIK_PCH_HEADER})
  endif()

  string(SHA256 _build_key "${CMAKE_BINARY_DIR}")
  string(SUBSTRING ${_build_key} 0 12 _build_key)
  set(_pch_temporary ${ORVIK_PCH_FILE}.${_build_key}.tmp)
  # Written to a temporary name and renamed, so that parallel builds never read half a file.
  add_custom_command(
    OUTPUT ${ORVIK_PCH_FILE}
    COMMAND ${CMAKE_CXX_COMPILER} ${_pch_flags} -x c++-header ${ORVIK_PCH_HEADER}
            -Xclang -fno-pch-timestamp -o ${_pch_temporary}
    COMMAND ${CMAKE_COMMAND} -E rename ${_pch_temporary} ${ORVIK_PCH_FILE}
    DEPENDS ${ORVIK_PCH_HEADER}
    COMMENT "Precompiling the standard-library header"
    VERBATIM)
  add_custom_target(orvik_pch DEPENDS ${ORVIK_PCH_FILE})

  function(orvik_use_pch target)
    add_dependencies(${target} orvik_pch)
    target_compile_options(${target} PRIVATE
      "SHELL:-Xclang -include-pch -Xclang ${ORVIK_PCH_FILE}")
  endfunction()
else()
  function(orvik_use_pch target)
  endfunction()
endif()
