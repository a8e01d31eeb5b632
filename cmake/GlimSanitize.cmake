# GLIM_SANITIZE: every target built with AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer. Undefined behaviour aborts the program instead of printing and
# going on, so a test that hits it fails. scripts/sanitize builds and runs the tests this way,
# with the leak suppressions of tools/checks/lsan-suppressions.txt.
option(GLIM_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(GLIM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # The sanitizers' checks confuse GCC's flow analysis into false "may be used uninitialized"
  # reports inside the standard library (std::regex, std::function).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
  # Programs keep the libraries they load until they exit, so leak reports can name them.
  set(keep_loaded ${CMAKE_BINARY_DIR}/KeepLibrariesLoaded.o)
  execute_process(
    COMMAND ${CMAKE_CXX_COMPILER} -c -O1 -fPIC ${PROJECT_SOURCE_DIR}/tools/checks/KeepLibrariesLoaded.cpp -o ${keep_loaded}
    RESULT_VARIABLE keep_loaded_result)
  if(NOT keep_loaded_result EQUAL 0)
    message(FATAL_ERROR "cannot compile tools/checks/KeepLibrariesLoaded.cpp")
  endif()
  add_link_options("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:${keep_loaded}>")
  # Listing the tests at ctest time, not at build time, runs the binaries under the sanitizer
  # options of the test run.
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
endif()

# A plain Debug build under the sanitizers runs the suite several times slower; -O1 keeps the
# stack traces readable and most of the speed.
if(GLIM_SANITIZE AND CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_compile_options(-O1)
endif()
