# Helpers shared by the folders' CMakeLists files.

# ombrevane_library(<name> [DEPS ...]): a static library of every .cpp in the current folder
# (not its subfolders); headers are included as "<folder>/<file>.hpp" from the source root.
function(ombrevane_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# Every test runs with a home, data, cache, config and temporary folder of the test run's own, under
# the build folder, so that none reaches the player's folders even when it forgets to set one.
# The cases share test-folders/cases: TestFolders.Made empties it first, TestFolders.LeftEmpty fails
# when a case left anything there. tests/support/test_folders.sh makes and checks the folders.
set(OMBREVANE_TEST_FOLDERS ${CMAKE_BINARY_DIR}/test-folders)
get_filename_component(OMBREVANE_TEST_FOLDERS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../tests/support/test_folders.sh ABSOLUTE)
set(OMBREVANE_TEST_CASE_FOLDERS ${OMBREVANE_TEST_FOLDERS}/cases)
set(OMBREVANE_TEST_ENVIRONMENT
    HOME=${OMBREVANE_TEST_CASE_FOLDERS}/home XDG_DATA_HOME=${OMBREVANE_TEST_CASE_FOLDERS}/data
    XDG_CACHE_HOME=${OMBREVANE_TEST_CASE_FOLDERS}/cache XDG_CONFIG_HOME=${OMBREVANE_TEST_CASE_FOLDERS}/config
    TMPDIR=${OMBREVANE_TEST_CASE_FOLDERS}/tmp)

# The fixture of the cases' folders (called once, where testing is enabled).
function(ombrevane_test_folders_fixture)
  add_test(NAME TestFolders.Made COMMAND bash ${OMBREVANE_TEST_FOLDERS_SCRIPT} make ${OMBREVANE_TEST_CASE_FOLDERS})
  add_test(NAME TestFolders.LeftEmpty COMMAND bash ${OMBREVANE_TEST_FOLDERS_SCRIPT} check ${OMBREVANE_TEST_CASE_FOLDERS})
  set_tests_properties(TestFolders.Made PROPERTIES FIXTURES_SETUP test_folders)
  set_tests_properties(TestFolders.LeftEmpty PROPERTIES FIXTURES_CLEANUP test_folders)
endfunction()

# Puts the tests declared with add_test so far in the current folder (but the whole-program runs,
# which have folders of their own) in the cases' folders.
function(ombrevane_tests_in_test_folders)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} LABELS labels)
    if(NOT "whole" IN_LIST labels)
      set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${OMBREVANE_TEST_ENVIRONMENT})
      set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED test_folders)
    endif()
  endforeach()
endfunction()

# ombrevane_tests(<name> DEPS ... [LABELS ...]): one GoogleTest executable of every .cpp in the
# current folder. The label "threaded" marks suites that run code on more than one thread; the
# target threaded_tests builds them all, for the thread sanitizer run (ctest -L threaded).
# CTest runs each case in a process of its own, and the whole program four times more, labelled
# "whole": in its own order and shuffled with three fixed seeds, so that a case that leaves state
# behind for the next one fails. Each of those runs has folders of its own, which it must leave empty.
function(ombrevane_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE OMBREVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set(properties TIMEOUT 300 FIXTURES_REQUIRED test_folders)
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
  # gtest_discover_tests splits a property that is a list, so a file that CTest reads after the
  # list of cases sets their environment.
  set(environment_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${environment_file}
       "if(${name}_TESTS)\n"
       "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT [==[${OMBREVANE_TEST_ENVIRONMENT}]==])\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${environment_file})
  foreach(run InOrder Shuffled1 Shuffled2 Shuffled3)
    set(order)
    if(run MATCHES "^Shuffled([0-9]+)$")
      set(order --gtest_shuffle --gtest_random_seed=${CMAKE_MATCH_1})
    endif()
    add_test(NAME ${name}.Whole${run}
             COMMAND bash ${OMBREVANE_TEST_FOLDERS_SCRIPT} run ${OMBREVANE_TEST_FOLDERS}/${name}-${run}
                     $<TARGET_FILE:${name}> --gtest_brief=1 ${order})
    set_tests_properties(${name}.Whole${run} PROPERTIES LABELS whole TIMEOUT 600)
  endforeach()
  if("threaded" IN_LIST ARG_LABELS)
    if(NOT TARGET threaded_tests)
      add_custom_target(threaded_tests)
    endif()
    add_dependencies(threaded_tests ${name})
  endif()
endfunction()

# ombrevane_bench(<name> DEPS ...): one Google Benchmark executable of every .cpp in the current folder.
function(ombrevane_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE OMBREVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()

# Adds every subfolder of <root> that has a CMakeLists.txt.
function(ombrevane_add_subfolders root)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/${root}/*)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
