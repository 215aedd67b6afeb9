# One ctest entry per test suite of a gtest binary, named unit.SUITE: each suite runs in
# one process. A process of the sanitized test build takes half a second just to start,
# so a process per test would spend most of a test run starting programs.
#
#   zd_add_test_suites(TARGET ENVIRONMENT <VAR=VALUE>... [DRIVER_THREADS <suite>...])
#
# ctest runs as many suites at once as there are processors, so each draws on one: Mesa's
# software renderer rasterises in the test's own thread (LP_NUM_THREADS=0). The DRIVER_THREADS
# suites keep the renderer's threads, which they need to see frames queue up in the driver.
#
# The suites are listed when ctest starts (the binary's --gtest_list_tests), so a suite
# added after configuring is picked up without running cmake again. A binary that cannot
# list its tests gives one failing entry, unit.TARGET_listing.
function(zd_add_test_suites target)
  cmake_parse_arguments(ARG "" "" "ENVIRONMENT;DRIVER_THREADS" ${ARGN})
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  file(GENERATE OUTPUT "${script}" CONTENT
"set(binary [==[$<TARGET_FILE:${target}>]==])
set(environment [==[${ARG_ENVIRONMENT}]==])
set(threaded [==[${ARG_DRIVER_THREADS}]==])
execute_process(COMMAND \"\${binary}\" --gtest_list_tests OUTPUT_VARIABLE listing
                RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0)
  add_test(unit.${target}_listing \"\${binary}\" --gtest_list_tests)
  return()
endif()
string(REPLACE \"\\n\" \";\" lines \"\${listing}\")
foreach(line IN LISTS lines)
  if(line MATCHES \"^([^ #][^ ]*)\\\\.\")
    set(suite \"\${CMAKE_MATCH_1}\")
    set(suite_environment \"\${environment}\")
    list(FIND threaded \"\${suite}\" keeps_threads)
    if(keeps_threads EQUAL -1)
      list(APPEND suite_environment LP_NUM_THREADS=0)
    endif()
    add_test(\"unit.\${suite}\" \"\${binary}\" \"--gtest_filter=\${suite}.*\")
    set_tests_properties(\"unit.\${suite}\" PROPERTIES LABELS unit ENVIRONMENT \"\${suite_environment}\"
                         WORKING_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==])
  endif()
endforeach()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()
