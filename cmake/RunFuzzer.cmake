# Runs one libFuzzer target for a bounded time on a scratch copy of its seed corpus.
# SEEDS holds the seed folders separated by "|".
string(REPLACE "|" ";" seed_dirs "${SEEDS}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus)
foreach(dir IN LISTS seed_dirs)
  file(GLOB seeds ${dir}/*)
  if(seeds)
    file(COPY ${seeds} DESTINATION ${WORK}/corpus)
  endif()
endforeach()
execute_process(
  COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048
          -artifact_prefix=${WORK}/ -print_final_stats=1 ${WORK}/corpus
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "fuzzer ${FUZZER} failed with ${rc}; artifacts in ${WORK}")
endif()
