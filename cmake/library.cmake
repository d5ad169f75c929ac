# One library a folder, with its tests, fuzz targets and benchmarks found by glob.
#
#   orvik_library(DEPENDS <targets linked publicly> PRIVATE <targets linked privately>)
#
# called from src/<folder>/CMakeLists.txt. The target is named after the folder under src/,
# with "/" turned into "_" (src/features/heroes gives features_heroes); the CTest label is the
# same name. Sources are src/<folder>/**/*.cpp except main.cpp, tests are tests/<folder>/**/*.cpp
# except tests/<folder>/fuzz/, and benchmarks are benchmarks/<folder>/**/*.cpp. A subfolder with a
# CMakeLists.txt of its own is a library of its own (src/local_server/battle gives local_server_battle):
# its sources, tests and benchmarks are left out of the folder's.

set(ORVIK_SOURCE_ROOT ${CMAKE_SOURCE_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/test_suites.cmake)

function(_orvik_folder_name out)
  file(RELATIVE_PATH rel ${ORVIK_SOURCE_ROOT}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(${out} ${rel} PARENT_SCOPE)
endfunction()

function(orvik_library)
  cmake_parse_arguments(ARG "" "" "DEPENDS;PRIVATE" ${ARGN})
  _orvik_folder_name(folder)
  string(REPLACE "/" "_" name ${folder})

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  set(nested_folders)
  foreach(file IN LISTS nested)
    get_filename_component(dir ${file} DIRECTORY)
    file(RELATIVE_PATH sub ${CMAKE_CURRENT_SOURCE_DIR} ${dir})
    list(APPEND nested_folders ${sub})
    list(FILTER sources EXCLUDE REGEX "^${dir}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${ORVIK_SOURCE_ROOT}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE})
    if(ORVIK_COLD_LIBRARY_FLAG_LIST AND NOT name IN_LIST ORVIK_HOT_LIBRARIES)
      target_compile_options(${name} PRIVATE ${ORVIK_COLD_LIBRARY_FLAG_LIST})
      orvik_use_pch(${name} cold)
    else()
      orvik_use_pch(${name})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${ORVIK_SOURCE_ROOT}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
  endif()
  set_property(GLOBAL APPEND PROPERTY ORVIK_LIBRARIES ${name})

  set(test_root ${ORVIK_SOURCE_ROOT}/tests/${folder})
  if(ORVIK_TESTS AND EXISTS ${test_root})
    file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${test_root}/*.cpp)
    list(FILTER tests EXCLUDE REGEX "^${test_root}/fuzz/")
    foreach(sub IN LISTS nested_folders)
      list(FILTER tests EXCLUDE REGEX "^${test_root}/${sub}/")
    endforeach()
    if(tests)
      add_executable(${name}_tests ${tests})
      set_property(GLOBAL APPEND PROPERTY ORVIK_EXECUTABLES ${name}_tests)
      target_link_libraries(${name}_tests PRIVATE ${name} GTest::gtest_main GTest::gmock)
      target_include_directories(${name}_tests PRIVATE ${ORVIK_SOURCE_ROOT}/tests)
      target_compile_options(${name}_tests PRIVATE ${ORVIK_TEST_FLAG_LIST})
      orvik_use_pch(${name}_tests tests)
      # The game library's cases each play the whole program beside a local server, some for a
      # minute or more: each is a test of its own, so that they spread over a parallel run. A case
      # keeps about one core busy (the game's frames; the server's threads mostly wait on it), so it
      # takes one slot, and it waits on the game's clock and events, never on the wall's, so that a
      # loaded machine only makes it slower. One that tests/costs.txt does not name yet is taken for
      # a long one and starts early. Every other program runs a suite a process.
      if(name STREQUAL "app")
        orvik_add_test_suites(${name}_tests LABEL ${name} EACH_CASE DEFAULT_COST 30
          ENVIRONMENT ${ORVIK_TEST_ENVIRONMENT})
      else()
        orvik_add_test_suites(${name}_tests LABEL ${name} ENVIRONMENT ${ORVIK_TEST_ENVIRONMENT})
      endif()
    endif()
    file(GLOB fuzzers CONFIGURE_DEPENDS ${test_root}/fuzz/*.cpp)
    foreach(fuzzer IN LISTS fuzzers)
      get_filename_component(fuzz_name ${fuzzer} NAME_WE)
      set(fuzz_target ${name}_fuzz_${fuzz_name})
      if(ORVIK_FUZZ)
        add_executable(${fuzz_target} ${fuzzer})
        target_link_options(${fuzz_target} PRIVATE -fsanitize=fuzzer)
      else()
        add_executable(${fuzz_target} ${fuzzer} ${ORVIK_SOURCE_ROOT}/cmake/fuzz_replay.cpp)
        set_property(GLOBAL APPEND PROPERTY ORVIK_EXECUTABLES ${fuzz_target})
        add_test(NAME ${name}.fuzz.${fuzz_name}
          COMMAND ${fuzz_target} ${test_root}/fuzz/${fuzz_name})
        set_tests_properties(${name}.fuzz.${fuzz_name} PROPERTIES
          LABELS ${name} ENVIRONMENT "${ORVIK_TEST_ENVIRONMENT}")
      endif()
      target_link_libraries(${fuzz_target} PRIVATE ${name})
    endforeach()
  endif()

  set(bench_root ${ORVIK_SOURCE_ROOT}/benchmarks/${folder})
  if(ORVIK_BENCHMARKS AND EXISTS ${bench_root})
    file(GLOB_RECURSE benches CONFIGURE_DEPENDS ${bench_root}/*.cpp)
    foreach(sub IN LISTS nested_folders)
      list(FILTER benches EXCLUDE REGEX "^${bench_root}/${sub}/")
    endforeach()
    if(benches)
      add_executable(${name}_bench ${benches})
      target_link_libraries(${name}_bench PRIVATE ${name} benchmark::benchmark_main)
      set_property(GLOBAL APPEND PROPERTY ORVIK_BENCHMARK_TARGETS ${name}_bench)
      # In the test tree each program is built as the cold libraries are, and run once at its smallest
      # size as a test of the library's (tools/bench_smoke.py): a benchmark that no longer builds or
      # runs fails CI, where the optimised tree that measures them is not built.
      if(ORVIK_TESTS)
        set_property(GLOBAL APPEND PROPERTY ORVIK_EXECUTABLES ${name}_bench)
        if(ORVIK_COLD_LIBRARY_FLAG_LIST)
          target_compile_options(${name}_bench PRIVATE ${ORVIK_COLD_LIBRARY_FLAG_LIST})
          orvik_use_pch(${name}_bench cold)
        else()
          orvik_use_pch(${name}_bench)
        endif()
        add_test(NAME ${name}.bench_smoke
          COMMAND ${Python3_EXECUTABLE} ${ORVIK_SOURCE_ROOT}/tools/bench_smoke.py $<TARGET_FILE:${name}_bench>
          WORKING_DIRECTORY ${ORVIK_SOURCE_ROOT})
        # Without the leak check: the software GL driver that the drawing benchmarks open is unloaded
        # before the exit's check, which then reports its buffers from an unknown module.
        string(REPLACE "detect_leaks=1" "detect_leaks=0" environment "${ORVIK_TEST_ENVIRONMENT}")
        set_tests_properties(${name}.bench_smoke PROPERTIES
          LABELS ${name} ENVIRONMENT "${environment};ORVIK_BENCH_SMOKE=1;GLOOMDELVER_LOAD_SECONDS=1")
      endif()
    endif()
  endif()
endfunction()

# A program built from src/<folder>/main.cpp (or the given sources) linking the folder's library.
function(orvik_program program)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  if(NOT ARG_SOURCES)
    set(ARG_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  endif()
  add_executable(${program} ${ARG_SOURCES})
  set_property(GLOBAL APPEND PROPERTY ORVIK_EXECUTABLES ${program})
  target_link_libraries(${program} PRIVATE ${ARG_DEPENDS})
  set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  orvik_use_pch(${program})
endfunction()

set(ORVIK_TEST_ENVIRONMENT
  "ORVIK_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
  "ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "SDL_VIDEODRIVER=offscreen"
  "SDL_AUDIODRIVER=dummy")
# The sanitizers' reports name source lines only through a symbolizer that reads this compiler's debug
# information; an older one on the path prints bare addresses.
find_program(ORVIK_SYMBOLIZER NAMES llvm-symbolizer-19)
if(ORVIK_SYMBOLIZER)
  list(APPEND ORVIK_TEST_ENVIRONMENT "ASAN_SYMBOLIZER_PATH=${ORVIK_SYMBOLIZER}")
endif()

# The hot libraries' archives first on every program's link line, once every folder has declared what
# it links. An inline function or a template that a hot library uses is compiled again in each cold
# unit that uses it too, and the linker keeps the copy of the first file on its line that has one:
# after the cold libraries, which come first as dependents, the hot code called the -O0 copies
# (the clicker's play test took half as long again). Only the hot libraries that a program links
# anyway are named, so no program waits for or links another library.
function(_orvik_link_closure target out)
  set(seen ${${out}})
  get_target_property(type ${target} TYPE)
  set(properties INTERFACE_LINK_LIBRARIES)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    list(APPEND properties LINK_LIBRARIES)
  endif()
  foreach(property IN LISTS properties)
    get_target_property(libraries ${target} ${property})
    if(NOT libraries)
      continue()
    endif()
    foreach(library IN LISTS libraries)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" library "${library}")
      if(TARGET ${library} AND NOT library IN_LIST seen)
        list(APPEND seen ${library})
        _orvik_link_closure(${library} seen)
      endif()
    endforeach()
  endforeach()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(orvik_link_hot_first)
  if(NOT ORVIK_COLD_LIBRARY_FLAG_LIST)
    return()
  endif()
  get_property(programs GLOBAL PROPERTY ORVIK_EXECUTABLES)
  foreach(program IN LISTS programs)
    set(closure)
    _orvik_link_closure(${program} closure)
    set(first)
    foreach(library IN LISTS ORVIK_HOT_LIBRARIES)
      if(library IN_LIST closure)
        get_target_property(type ${library} TYPE)
        if(type STREQUAL "STATIC_LIBRARY")
          list(APPEND first ${library})
        endif()
      endif()
    endforeach()
    if(first)
      get_target_property(libraries ${program} LINK_LIBRARIES)
      set_property(TARGET ${program} PROPERTY LINK_LIBRARIES ${first} ${libraries})
    endif()
  endforeach()
endfunction()
