# The CTest tests of a test program: one for each test suite, named <library>.<suite> and run as one
# process with --gtest_filter=<suite>.*, so that the program's start and the leak check at its exit are
# paid once a suite rather than once a case; or, with EACH_CASE, one for each case
# (<library>.<suite>.<case>), for programs whose cases are long. A failure is still named: the test
# framework's own output, which CTest prints for a failed test, lists each failed case.
#
#   orvik_add_test_suites(<target> LABEL <label> [EACH_CASE] [PROCESSORS <n>] [DEFAULT_COST <s>]
#                         ENVIRONMENT <VAR=value>...)
#
# The tests are listed when CTest runs, and again only once the program is rebuilt.
# tests/costs.txt gives the seconds each took in an earlier run (tools/test_costs.py writes it from
# CTest's own timings), as its COST, so that a run without timings of its own (a fresh checkout)
# starts the longest first; one that it does not name costs DEFAULT_COST.
#
# The same file, run as a script (cmake -P), does the listing.

if(CMAKE_SCRIPT_MODE_FILE)
  execute_process(
    COMMAND "${ORVIK_PROGRAM}" --gtest_list_tests
    WORKING_DIRECTORY "${ORVIK_WORKING_DIRECTORY}"
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors
    RESULT_VARIABLE status
    TIMEOUT 60)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Listing the tests of ${ORVIK_PROGRAM} failed (${status}):\n${listing}\n${errors}")
  endif()
  if(EXISTS "${ORVIK_COSTS}")
    file(STRINGS "${ORVIK_COSTS}" costs REGEX "^[0-9.]+ ${ORVIK_LABEL}\\.")
    foreach(entry IN LISTS costs)
      if(entry MATCHES "^([0-9.]+) (.+)$")
        set("cost_${CMAKE_MATCH_2}" ${CMAKE_MATCH_1})
      endif()
    endforeach()
  endif()
  set(script "")
  # A case that skips itself is reported as skipped; a suite passes when none of its cases fails.
  set(skip "")
  if(ORVIK_EACH_CASE)
    set(skip " SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==]")
  endif()
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line IN LISTS lines)
    # A suite's line starts in the first column ("Suite." or "Prefix/Suite/0.  # TypeParam = ..."); its
    # cases are indented under it ("  Case" or "  Case/1  # GetParam() = ...").
    if(line MATCHES "^([^ #]+)\\.( |$)")
      set(suite ${CMAKE_MATCH_1})
      if(ORVIK_EACH_CASE)
        continue()
      endif()
      set(name "${ORVIK_LABEL}.${suite}")
      set(filter "${suite}.*")
    elseif(ORVIK_EACH_CASE AND line MATCHES "^  ([^ #]+)")
      set(name "${ORVIK_LABEL}.${suite}.${CMAKE_MATCH_1}")
      set(filter "${suite}.${CMAKE_MATCH_1}")
    else()
      continue()
    endif()
    set(cost ${ORVIK_DEFAULT_COST})
    if(DEFINED "cost_${name}")
      set(cost ${cost_${name}})
    endif()
    string(APPEND script
      "add_test([==[${name}]==] [==[${ORVIK_PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${ORVIK_WORKING_DIRECTORY}]==]"
      " COST ${cost} LABELS [==[${ORVIK_LABEL}]==] PROCESSORS ${ORVIK_PROCESSORS}"
      # One argument holding the whole list: split into arguments, each of its variables after the
      # first would be read as a property's name.
      " ENVIRONMENT [==[${ORVIK_ENVIRONMENT}]==]${skip})\n")
  endforeach()
  file(WRITE "${ORVIK_CTEST_FILE}" "${script}")
  return()
endif()

set(_orvik_test_suites_script ${CMAKE_CURRENT_LIST_FILE})

function(orvik_add_test_suites target)
  cmake_parse_arguments(ARG "EACH_CASE" "LABEL;PROCESSORS;DEFAULT_COST" "ENVIRONMENT" ${ARGN})
  if(NOT ARG_PROCESSORS)
    set(ARG_PROCESSORS 1)
  endif()
  if(NOT ARG_DEFAULT_COST)
    set(ARG_DEFAULT_COST 0)
  endif()
  set(ctest_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  set(costs "${ORVIK_SOURCE_ROOT}/tests/costs.txt")
  file(GENERATE OUTPUT ${include_file} CONTENT
"if(EXISTS [==[$<TARGET_FILE:${target}>]==])
  if(NOT EXISTS [==[${ctest_file}]==] OR
     NOT [==[${ctest_file}]==] IS_NEWER_THAN [==[$<TARGET_FILE:${target}>]==] OR
     NOT [==[${ctest_file}]==] IS_NEWER_THAN [==[${costs}]==] OR
     NOT [==[${ctest_file}]==] IS_NEWER_THAN [==[${_orvik_test_suites_script}]==])
    execute_process(
      COMMAND [==[${CMAKE_COMMAND}]==]
        [==[-DORVIK_PROGRAM=$<TARGET_FILE:${target}>]==]
        [==[-DORVIK_WORKING_DIRECTORY=${CMAKE_BINARY_DIR}]==]
        [==[-DORVIK_LABEL=${ARG_LABEL}]==]
        [==[-DORVIK_EACH_CASE=${ARG_EACH_CASE}]==]
        [==[-DORVIK_COSTS=${costs}]==]
        [==[-DORVIK_CTEST_FILE=${ctest_file}]==]
        [==[-DORVIK_PROCESSORS=${ARG_PROCESSORS}]==]
        [==[-DORVIK_DEFAULT_COST=${ARG_DEFAULT_COST}]==]
        [==[-DORVIK_ENVIRONMENT=${ARG_ENVIRONMENT}]==]
        -P [==[${_orvik_test_suites_script}]==]
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      add_test([==[${target}_NOT_LISTED]==] [==[${target}_NOT_LISTED]==])
      return()
    endif()
  endif()
  include([==[${ctest_file}]==])
else()
  add_test([==[${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
