# The tests' temporary folders (TMPDIR), one folder of the build checked after the run (see tests/CMakeLists.txt).
set(SR_TEST_TMP ${PROJECT_BINARY_DIR}/test-tmp)

# sr_library(NAME DEPS...): one library from every .cpp below the calling directory.
function(sr_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# sr_test(NAME DEPS...): one GoogleTest binary from every .cpp in the calling directory.
function(sr_test name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()  # an area whose tests are still being written
  endif()
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE ${ARGN} GTest::gtest_main GTest::gmock)
  target_compile_definitions(test_${name} PRIVATE
    SR_SOURCE_DIR="${PROJECT_SOURCE_DIR}" SR_BINARY_DIR="${PROJECT_BINARY_DIR}")
  include(GoogleTest)
  gtest_discover_tests(test_${name} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null"
                                  ENVIRONMENT_MODIFICATION "TMPDIR=set:${SR_TEST_TMP}"
                                  FIXTURES_REQUIRED test_tmp)
endfunction()

# sr_tests_keep_tmp(): the tests this directory added by hand (window runs, sweeps) keep their
# temporary folders in the build's test-tmp too, checked after the run as the GoogleTest ones are.
# It sees the tests added before it: call it last in the directory.
function(sr_tests_keep_tmp)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(t ${tests})
    set_property(TEST ${t} APPEND PROPERTY ENVIRONMENT_MODIFICATION "TMPDIR=set:${SR_TEST_TMP}")
    set_property(TEST ${t} APPEND PROPERTY FIXTURES_REQUIRED test_tmp)
  endforeach()
endfunction()
