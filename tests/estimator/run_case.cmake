# Runs PROGRAM with CASE.in as standard input in the folder WORK and compares standard
# output with CASE.out, standard error with CASE.err (empty when absent) and the exit
# status with CASE.status (0 when absent), byte for byte.

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${PROGRAM}
  INPUT_FILE ${CASE}.in
  OUTPUT_FILE ${WORK}/stdout
  ERROR_FILE ${WORK}/stderr
  RESULT_VARIABLE status)

set(expected_status 0)
if(EXISTS ${CASE}.status)
  file(READ ${CASE}.status expected_status)
  string(STRIP "${expected_status}" expected_status)
endif()
if(NOT "${status}" STREQUAL "${expected_status}")
  message(FATAL_ERROR "exit status ${status}, expected ${expected_status}")
endif()

set(expected_err ${WORK}/empty)
file(WRITE ${expected_err} "")
if(EXISTS ${CASE}.err)
  set(expected_err ${CASE}.err)
endif()

foreach(pair "stdout;${CASE}.out" "stderr;${expected_err}")
  list(GET pair 0 actual)
  list(GET pair 1 expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${actual} ${expected} RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${actual} differs from ${expected} (kept in ${WORK}/${actual})")
  endif()
endforeach()
