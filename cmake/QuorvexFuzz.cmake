# quorvex_fuzzer(<name> KIND fast|workflow SOURCES ... DEPS ... CORPUS <dir> [<more seed dirs> ...])
#
# KIND says what the target is: a fast parser target (one parser, with everything that
# does not depend on the input set up once: at least 2,000 executions a second on one
# core and under 200 MB) or a workflow target (a whole job, with its database or files;
# slower, and paired with fast targets of the parsers it runs).
#
# With QUORVEX_FUZZ (clang), builds a libFuzzer target and registers a bounded fuzzing
# run as a CTest test labelled "fuzz". Without it, builds the same entry point with a
# small driver that replays the seed corpus, registered with the label "fuzz-replay",
# so every build at least runs the seeds through the parser.
#
# The first CORPUS folder is the target's committed corpus in the source tree: the
# fuzzing campaign (scripts/fuzz-campaign) merges what it finds into it. Further folders
# are read-only seeds (files that belong elsewhere, such as the shipped layouts).
#
# Every target is listed in <build>/fuzz-targets.txt (name, kind, program, corpus folders) for
# the campaign, and the custom target quorvex_fuzzers builds them all.
set(QUORVEX_FUZZ_TEST_SECONDS 15 CACHE STRING "Seconds each fuzz target runs under CTest")

if(QUORVEX_FUZZ)
  # Every library the targets link is instrumented for libFuzzer's coverage: without it
  # the fuzzer sees only the targets' own files and cannot tell which paths of a parser
  # an input reached. Optimised (-O1, as libFuzzer advises) so that the targets run
  # thousands of inputs a second; the tests of this build run the same objects.
  add_compile_options(-fsanitize=fuzzer-no-link -O1)
  add_link_options(-fsanitize=fuzzer-no-link)
endif()

add_custom_target(quorvex_fuzzers)

function(quorvex_fuzzer name)
  cmake_parse_arguments(ARG "" "KIND" "SOURCES;DEPS;CORPUS" ${ARGN})
  if(NOT ARG_KIND MATCHES "^(fast|workflow)$")
    message(FATAL_ERROR "fuzz target ${name}: KIND must be fast or workflow")
  endif()
  set(target fuzz_${name})
  if(QUORVEX_FUZZ)
    add_executable(${target} ${ARG_SOURCES})
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${target} PRIVATE quorvex_fuzz_defaults)
    set(work ${CMAKE_BINARY_DIR}/fuzz-work/${name})
    string(REPLACE ";" "|" seeds "${ARG_CORPUS}")
    add_test(NAME ${target}
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
              ${CMAKE_COMMAND} -DFUZZER=$<TARGET_FILE:${target}> -DSEEDS=${seeds}
              -DWORK=${work} -DSECONDS=${QUORVEX_FUZZ_TEST_SECONDS}
              -P ${PROJECT_SOURCE_DIR}/cmake/RunFuzzer.cmake)
    set_tests_properties(${target} PROPERTIES LABELS fuzz TIMEOUT 600)
  else()
    add_executable(${target} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
    add_test(NAME ${target} COMMAND ${target} ${ARG_CORPUS})
    set_tests_properties(${target} PROPERTIES LABELS fuzz-replay)
  endif()
  # fuzz/common (quorvex_fuzz_support): what the targets share.
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} quorvex_fuzz_support)
  quorvex_target_defaults(${target})
  # Shipped data (layouts, language files) is read from the source tree, whether or not
  # the build copied it next to the programs.
  target_compile_definitions(${target} PRIVATE QUORVEX_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
  add_dependencies(quorvex_fuzzers ${target})
  string(REPLACE ";" "|" folders "${ARG_CORPUS}")
  set_property(GLOBAL APPEND PROPERTY QUORVEX_FUZZ_MANIFEST
               "${name}\t${ARG_KIND}\t$<TARGET_FILE:${target}>\t${folders}\n")
endfunction()

# Writes <build>/fuzz-targets.txt once every target is declared.
function(quorvex_write_fuzz_manifest)
  get_property(lines GLOBAL PROPERTY QUORVEX_FUZZ_MANIFEST)
  string(REPLACE ";" "" content "${lines}")
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzz-targets.txt CONTENT "${content}")
endfunction()
