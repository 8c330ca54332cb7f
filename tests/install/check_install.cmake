# Installs BUILD_DIR into PREFIX (emptied first), checks that the programs and their man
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

set(expected ${BINDIR}/lodestar_gauge ${BINDIR}/bursario ${MANDIR}/man1/lodestar_gauge.1 ${MANDIR}/man1/bursario.1)
if(SURVEY)
  list(APPEND expected ${BINDIR}/lodestar_survey ${MANDIR}/man1/lodestar_survey.1)
endif()
foreach(installed ${expected})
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

# The survey, over the analyzer's work folder: the sample as its one row, in JSON.
if(SURVEY)
  execute_process(COMMAND ${PREFIX}/${BINDIR}/lodestar_survey --format json --output survey.json .
    WORKING_DIRECTORY ${work}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    fail("lodestar_survey ended with status ${status}:\n${out}${errors}")
  endif()
  file(READ ${work}/survey.json document)
  string(JSON path GET "${document}" files 0 path)
  string(JSON vocabulary GET "${document}" files 0 halstead n)
  string(JSON count LENGTH "${document}" files)
  if(NOT count EQUAL 1 OR NOT path STREQUAL "./Sample.Ada" OR vocabulary LESS 1)
    fail("lodestar_survey did not survey the sample:\n${document}")
  endif()
  execute_process(COMMAND ${PREFIX}/${BINDIR}/lodestar_survey --version
    RESULT_VARIABLE status OUTPUT_VARIABLE version)
  if(NOT status EQUAL 0 OR NOT version MATCHES "^lodestar_survey [0-9.]+\n$")
    fail("lodestar_survey --version gave status ${status}: ${version}")
  endif()
endif()
