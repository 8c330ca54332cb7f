# Installs BUILD_DIR into PREFIX (emptied first), checks that both programs and both man
# pages are there, and runs each installed program once on a small input.

function(fail)
  message(FATAL_ERROR "install check: ${ARGN}")
endfunction()

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT status EQUAL 0)
  fail("cmake --install failed (${status}):\n${log}")
endif()

foreach(installed ${BINDIR}/lodestar_gauge ${BINDIR}/bursario
                  ${MANDIR}/man1/lodestar_gauge.1 ${MANDIR}/man1/bursario.1)
  if(NOT EXISTS ${PREFIX}/${installed})
    fail("${installed} is not installed under ${PREFIX}")
  endif()
endforeach()

# The analyzer, with a report file, in a folder of its own; every pause gets a letter.
set(work ${PREFIX}/work)
file(MAKE_DIRECTORY ${work})
file(COPY ${SAMPLE} DESTINATION ${work})
string(REPEAT "x\n" 1000 letters)
file(WRITE ${work}/letters.txt "${letters}")
execute_process(COMMAND ${PREFIX}/${BINDIR}/lodestar_gauge Sample.Ada /S
  WORKING_DIRECTORY ${work}
  INPUT_FILE ${work}/letters.txt
  RESULT_VARIABLE status OUTPUT_VARIABLE screen ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  fail("lodestar_gauge ended with status ${status}:\n${screen}${errors}")
endif()
if(NOT screen MATCHES "Program Vocabulary")
  fail("lodestar_gauge printed no Halstead report:\n${screen}")
endif()
if(NOT EXISTS ${work}/sample.rep)
  fail("lodestar_gauge /S made no sample.rep")
endif()

# The estimator, answered from a file.
execute_process(COMMAND ${PREFIX}/${BINDIR}/bursario
  INPUT_FILE ${ANSWERS}
  RESULT_VARIABLE status OUTPUT_VARIABLE screen ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  fail("bursario ended with status ${status}:\n${screen}${errors}")
endif()
if(NOT screen MATCHES "Adjusted Lines of Code")
  fail("bursario printed no estimate:\n${screen}")
endif()
