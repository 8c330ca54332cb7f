# Generates each benchmark input with its counts, runs the analyzer on it, and compares
# the figures of the reports with the generator's own counts.

function(fail)
  message(FATAL_ERROR "bench input check: ${ARGN}")
endfunction()

# The number after the dots of the labelled line LABEL in SCREEN.
function(report_value screen label out)
  # A labelled line starts a line or follows the clear-screen sequence of a new screen.
  string(REGEX MATCH "(\n|\\[2J)${label}\\.+ *(-?[0-9]+)\n" line "${screen}")
  if(NOT line)
    fail("no line \"${label}\" in the reports")
  endif()
  set(${out} ${CMAKE_MATCH_2} PARENT_SCOPE)
endfunction()

# The value of KEY in the generator's STATS.
function(stat stats key out)
  string(REGEX MATCH "(^|\n)${key} ([0-9]+)" line "${stats}")
  set(${out} ${CMAKE_MATCH_2} PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
string(REPEAT "x\n" 1000 letters)
file(WRITE ${WORK}/letters.txt "${letters}")

# Each size in the default seed, and a short file in another seed, whose packages use up
# the lines before the main procedure.
foreach(input 1000 5000 10000 30000 1000_seed1)
  string(REPLACE "_seed" ";" input_parts ${input})
  list(GET input_parts 0 size)
  set(seed)
  if(input MATCHES "_seed")
    list(GET input_parts 1 seed_number)
    set(seed --seed ${seed_number})
  endif()
  set(file ${WORK}/plant_${input}.ada)
  set(overflow)
  if(size EQUAL 30000)
    set(overflow --overflow)
  endif()
  execute_process(COMMAND ${PYTHON} ${GENERATOR} ${size} ${file} ${overflow} ${seed} --stats
    RESULT_VARIABLE status OUTPUT_VARIABLE stats ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    fail("generator failed for ${input} lines: ${errors}")
  endif()
  execute_process(COMMAND ${ANALYZER} plant_${input}.ada
    WORKING_DIRECTORY ${WORK} INPUT_FILE ${WORK}/letters.txt
    RESULT_VARIABLE status OUTPUT_VARIABLE screen ERROR_VARIABLE errors)

  if(overflow)
    stat("${stats}" numeric_error_line expected)
    string(REGEX MATCH "Numeric error occured at line +([0-9]+)" message "${screen}")
    if(NOT status EQUAL 1 OR NOT message)
      fail("plant_${input}.ada did not end with the numeric error (status ${status}):\n${screen}")
    endif()
    if(NOT CMAKE_MATCH_1 EQUAL expected)
      fail("plant_${input}.ada: numeric error at line ${CMAKE_MATCH_1}, expected ${expected}")
    endif()
    continue()
  endif()

  if(NOT status EQUAL 0)
    string(LENGTH "${screen}" length)
    math(EXPR from "${length} - 400")
    string(SUBSTRING "${screen}" ${from} -1 tail)
    fail("plant_${input}.ada ended with status ${status}:\n...${tail}")
  endif()
  stat("${stats}" names names)
  math(EXPR operands "${names} - 1")
  foreach(check
      "Total number of lines parsed=lines"
      "Total number of comment lines parsed=comments"
      "Maximum nesting level=max_nesting"
      "Total number of occurences=operators"
      "Total number of operands used=OPERANDS"
      "Total number of occurences, all operands=repeated_references")
    string(REPLACE "=" ";" check "${check}")
    list(GET check 0 label)
    list(GET check 1 key)
    if(key STREQUAL "OPERANDS")
      set(expected ${operands})
    else()
      stat("${stats}" ${key} expected)
    endif()
    report_value("${screen}" "${label}" actual)
    if(NOT actual EQUAL expected)
      fail("plant_${input}.ada: \"${label}\" shows ${actual}, the generator counted ${expected}")
    endif()
  endforeach()
endforeach()
