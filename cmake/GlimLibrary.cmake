# One static library per folder: every .cpp in the folder, headers included as "folder/File.h"
# from the source root.
function(glim_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  glim_warnings(${name})
endfunction()

function(glim_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  # Clang has no -Wshadow=local; the fuzz build is its only user.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wshadow=local)
  endif()
  # GCC 12 reports "literal" + std::string as overlapping memcpy (GCC bug 105651).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(GLIM_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The one limit on a test's run, in every build: a hung test fails after 5 minutes. Six at a
# time, the slowest takes about 10 s in Release and under a minute under the sanitizers.
set(GLIM_TEST_TIMEOUT 300)

# One test binary per folder of tests/, registered with CTest test by test.
function(glim_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} glim_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  glim_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${GLIM_TEST_TIMEOUT})
endfunction()
