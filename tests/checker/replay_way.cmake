# A way from a room check's JSON report, played headless over a fresh store:
# its script must run to its end with every expectation holding.
#   cmake -DREPORT=room-check.json -DWAY=shortest -DGAME=hollowkey -DWORK=dir -P replay_way.cmake
file(READ "${REPORT}" report)
string(JSON script GET "${report}" ${WAY} script)
string(JSON count LENGTH "${script}")
if(count EQUAL 0)
  message(FATAL_ERROR "${REPORT}: the way ${WAY} has no script")
endif()
math(EXPR last "${count} - 1")
set(text "")
foreach(i RANGE ${last})
  string(JSON line GET "${script}" ${i})
  string(APPEND text "${line}\n")
endforeach()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/way.play" "${text}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${WORK}/config XDG_STATE_HOME=${WORK}/state
                        "${GAME}" --headless --store "${WORK}/save.db" --script "${WORK}/way.play"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT rc EQUAL 0)
  string(REGEX MATCHALL "way\\.play:[^\n]*" failures "${errors}")
  list(JOIN failures "\n" failures)
  message(FATAL_ERROR "the ${WAY} way of ${REPORT} (${count} lines, ${WORK}/way.play) does not replay:\n${failures}")
endif()
message(STATUS "the ${WAY} way replays: ${count} lines")
