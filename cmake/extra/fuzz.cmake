# Random whole sessions (any compiler) and libFuzzer targets (clang, with
# TAVIMO_FUZZ=ON in a build of their own); a build without tests has none.
if(NOT TAVIMO_TESTS AND NOT TAVIMO_FUZZ)
  return()
endif()
add_library(tavimo_session_check STATIC tests/fuzz/session_check.cpp)
target_link_libraries(tavimo_session_check PUBLIC tavimo_logic tavimo_hosts_headless)

add_executable(session_fuzz tests/fuzz/session_fuzz.cpp)
target_link_libraries(session_fuzz PRIVATE tavimo_session_check)

if(TAVIMO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TAVIMO_FUZZ needs clang++")
  endif()
  foreach(name fuzz_numbers fuzz_raster fuzz_keys fuzz_session fuzz_explore fuzz_practice)
    add_executable(${name} tests/fuzz/${name}.cpp)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE tavimo_session_check)
  endforeach()
endif()
