# GLIM_BUILD_FUZZ: the libFuzzer targets of fuzz/ (clang only). Every library is compiled with
# coverage for the fuzzer and with ASan and UBSan, so a fault anywhere under a parser shows.
# scripts/fuzz configures it without tests and benchmarks, and builds only the targets.
option(GLIM_BUILD_FUZZ "Build the libFuzzer targets of fuzz/ (clang)" OFF)

if(GLIM_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "GLIM_BUILD_FUZZ needs clang (CXX=clang++-14): libFuzzer comes with it")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined)
endif()
