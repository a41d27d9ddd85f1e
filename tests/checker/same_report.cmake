# A second room check of the same room at another number of processes must
# give the same report as the first, all but how it ran (its "run" part).
#   cmake -DFIRST=room-check.json -DCHECKER=hollowkey-check -DJOBS=5 -DWORK=dir -P same_report.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(second "${WORK}/room-check-${JOBS}.json")
execute_process(COMMAND "${CHECKER}" --check-room --jobs ${JOBS} --check-report "${second}"
                RESULT_VARIABLE rc OUTPUT_FILE "${WORK}/room-check-${JOBS}.txt" ERROR_QUIET)
if(NOT EXISTS "${second}")
  message(FATAL_ERROR "the second check wrote no report (exit ${rc})")
endif()
file(READ "${FIRST}" a)
file(READ "${second}" b)
foreach(r a b)
  string(JSON ${r}_jobs GET "${${r}}" run jobs)
  string(JSON ${r}_states GET "${${r}}" states)
  string(JSON ${r}_actions GET "${${r}}" actions)
  string(JSON ${r}_restarts GET "${${r}}" restartsRun)
  string(JSON ${r} REMOVE "${${r}}" run)
endforeach()
if(NOT a STREQUAL b)
  message(FATAL_ERROR "the room's report differs between ${a_jobs} and ${b_jobs} processes: "
                      "${a_states} / ${b_states} states, ${a_actions} / ${b_actions} actions, "
                      "${a_restarts} / ${b_restarts} restarts run (${FIRST} against ${second})")
endif()
message(STATUS "the same report at ${a_jobs} and ${b_jobs} processes: ${a_states} states, ${a_actions} actions")
