# quorvex_fuzzer(<name> SOURCES ... DEPS ... CORPUS <dir>)
#
# With QUORVEX_FUZZ (clang), builds a libFuzzer target and registers a bounded fuzzing
# run as a CTest test labelled "fuzz". Without it, builds the same entry point with a
# small driver that replays the seed corpus, registered with the label "fuzz-replay",
# so every build at least runs the seeds through the parser.
set(QUORVEX_FUZZ_SECONDS 20 CACHE STRING "Seconds each fuzz target runs under CTest")

function(quorvex_fuzzer name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;DEPS" ${ARGN})
  set(target fuzz_${name})
  if(QUORVEX_FUZZ)
    add_executable(${target} ${ARG_SOURCES})
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${target} PRIVATE ${ARG_DEPS})
    set(work ${CMAKE_BINARY_DIR}/fuzz-work/${name})
    add_test(NAME ${target}
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
              ${CMAKE_COMMAND} -DFUZZER=$<TARGET_FILE:${target}> -DSEEDS=${ARG_CORPUS}
              -DWORK=${work} -DSECONDS=${QUORVEX_FUZZ_SECONDS}
              -P ${PROJECT_SOURCE_DIR}/cmake/RunFuzzer.cmake)
    set_tests_properties(${target} PROPERTIES LABELS fuzz TIMEOUT 600)
  else()
    add_executable(${target} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
    target_link_libraries(${target} PRIVATE ${ARG_DEPS})
    add_test(NAME ${target} COMMAND ${target} ${ARG_CORPUS})
    set_tests_properties(${target} PROPERTIES LABELS fuzz-replay)
  endif()
  quorvex_target_defaults(${target})
endfunction()
