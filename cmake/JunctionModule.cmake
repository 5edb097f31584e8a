# A hung test fails by name under a plain `ctest` too. The longest test takes seconds; the sanitizer build
# runs several times slower on a busy machine.
if(JUNCTION_SANITIZE)
  set(JUNCTION_TEST_TIMEOUT 900 CACHE STRING "Seconds before ctest fails a test")
else()
  set(JUNCTION_TEST_TIMEOUT 300 CACHE STRING "Seconds before ctest fails a test")
endif()

# Registers a GoogleTest binary's tests with ctest, each with the timeout above; extra arguments go to
# gtest_discover_tests, PROPERTIES after the timeout.
function(junction_discover_tests target)
  cmake_parse_arguments(ARG "" "" "PROPERTIES" ${ARGN})
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    ${ARG_UNPARSED_ARGUMENTS}
    PROPERTIES TIMEOUT ${JUNCTION_TEST_TIMEOUT} ${ARG_PROPERTIES})
endfunction()

# One library per folder. Sources are found by glob so that adding a file needs no CMake edit;
# tests live in <folder>/tests and become one GoogleTest binary per folder.
function(junction_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;TEST_DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX "/tests/")
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  set(cpp_sources ${sources})
  list(FILTER cpp_sources INCLUDE REGEX "\\.cpp$")
  if(cpp_sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()

  if(JUNCTION_TESTS)
    file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    if(test_sources)
      add_executable(${name}_tests ${test_sources})
      target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_TEST_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
      target_compile_definitions(${name}_tests PRIVATE
        JUNCTION_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        JUNCTION_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets/resources")
      junction_discover_tests(${name}_tests
        # DISABLED_ tests are roles that other tests start in child processes.
        TEST_FILTER "-*.DISABLED_*"
        PROPERTIES ENVIRONMENT "JUNCTION_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
    endif()
  endif()
endfunction()
