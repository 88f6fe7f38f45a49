# cmake -DGENERATOR=PROGRAM -DCHECKED_IN=FILE -DNAME=TEXT -DOUTPUT=FILE
#       [-DWORKING_DIRECTORY=DIR] -P check_generated_source.cmake -- [INPUT...]
# Runs PROGRAM OUTPUT INPUT... and fails unless OUTPUT is byte for byte the
# checked-in FILE (NAME in messages), saying which command rewrites it. A
# generator that fails (a bad catalogue row) fails the check with its message.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/script_arguments.cmake)
lexorva_script_arguments(inputs)
if(NOT WORKING_DIRECTORY)
  set(WORKING_DIRECTORY .)
endif()

set(regenerate "tools/regenerate-sources rewrites it (then commit it)")

# The reason unwrapped, on a line of its own, for the reader and the tests.
function(fail reason)
  message(NOTICE "${reason}")
  message(FATAL_ERROR "${NAME} is not what its generator writes")
endfunction()

file(REMOVE "${OUTPUT}")
execute_process(COMMAND "${GENERATOR}" "${OUTPUT}" ${inputs}
  WORKING_DIRECTORY "${WORKING_DIRECTORY}"
  RESULT_VARIABLE failed ERROR_VARIABLE problem)
if(failed)
  fail("${NAME} cannot be made from its sources:\n${problem}Mend them; ${regenerate}.")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUTPUT}" "${CHECKED_IN}" RESULT_VARIABLE differs)
if(differs)
  fail("${NAME} is out of date with what it is made from: ${regenerate}.")
endif()
file(REMOVE "${OUTPUT}")
