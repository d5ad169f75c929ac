# Compiler and linker flags shared by every target.

add_compile_options(
  -Wall -Wextra -Wpedantic -Werror
  -Wno-missing-field-initializers
  -ffp-contract=off
  -fno-omit-frame-pointer)

if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options(-Wno-gnu-zero-variadic-macro-arguments)
  # The installed standard library's std::stable_sort calls its own deprecated temporary buffer,
  # which clang reports inside our code; stable_sort is the sort wherever order is seen.
  add_compile_options(-Wno-deprecated-declarations)
endif()

# The debug information of the Debug build (the sanitized tests). "lines" is files, lines and inlined
# calls only: all that the sanitizers' reports and a crash's stack trace need, in about two thirds of the
# objects' size and a little less compile time than "full", which adds the variables and types that a
# debugger shows (configure with -DORVIK_DEBUG_INFO=full to step through a test with them).
set(ORVIK_DEBUG_INFO lines CACHE STRING "Debug information of the Debug build: lines or full")
set_property(CACHE ORVIK_DEBUG_INFO PROPERTY STRINGS lines full)
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  if(ORVIK_DEBUG_INFO STREQUAL "lines")
    add_compile_options(-gline-tables-only)
  elseif(ORVIK_DEBUG_INFO STREQUAL "full")
    add_compile_options(-g)
  else()
    message(FATAL_ERROR "ORVIK_DEBUG_INFO is lines or full, not '${ORVIK_DEBUG_INFO}'")
  endif()
endif()

# Flags added to the test programs' own units after the build type's. The sanitized build optimises
# the game's code, whose speed every test pays, and compiles the tests' own bodies at -O0: they are
# half of its compiles and run little code of their own, and -O1 costs three quarters more to compile.
set(ORVIK_TEST_FLAGS "" CACHE STRING "Flags added to the test programs' own units")
separate_arguments(ORVIK_TEST_FLAG_LIST UNIX_COMMAND "${ORVIK_TEST_FLAGS}")

# Flags added to the units of every library but the hot ones, those whose code the tests spend their
# time in: a play test's frame is mostly the platform's drawing, the engine's loop and the game's
# composition, and the local server, the tables and the model's parsers answer every game. A play
# test's profile gives the screens, the features and the services under 2% of its samples, so the
# sanitized build compiles them as it compiles the tests' own units (ORVIK_TEST_FLAGS): -O1 costs
# three quarters more to compile. A library that the tests come to spend their time in is added here.
set(ORVIK_COLD_LIBRARY_FLAGS "" CACHE STRING "Flags added to the units of the libraries that are not hot")
separate_arguments(ORVIK_COLD_LIBRARY_FLAG_LIST UNIX_COMMAND "${ORVIK_COLD_LIBRARY_FLAGS}")
set(ORVIK_HOT_LIBRARIES
  generic platform framework engine localization battle_engine config model app
  local_server local_server_battle local_server_match)

find_program(ORVIK_MOLD mold)
if(ORVIK_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# Every test program links most of the game, so programs are most of what a build keeps on disk.
# Their debug sections are kept compressed (debuggers and symbolizers read them as they are), and
# they are linked at a fixed address, which spares the table of relocations a movable program carries.
add_link_options(-Wl,--compress-debug-sections=zlib -no-pie)

if(ORVIK_SANITIZE)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

if(ORVIK_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Static libraries as thin archives: they list their object files in place of holding a second copy
# of each, which halves what a build keeps on disk and spares the copy at every archive step.
foreach(lang C CXX)
  set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()
