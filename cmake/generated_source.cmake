# Sources that a program of ours generates are kept in git, so that nothing
# built for the target runs while building (cross-building works) and a
# change to what they are made from rebuilds only what uses them.
#
# lexorva_generated_source_test(NAME GENERATOR target CHECKED_IN path [INPUTS ...]):
# the test generated.NAME, which runs the generator from the top of the
# checkout into a file of its own and fails when the checked-in path (from
# the top, or absolute) differs.
function(lexorva_generated_source_test name)
  cmake_parse_arguments(ARG "" "GENERATOR;CHECKED_IN" "INPUTS" ${ARGN})
  cmake_path(ABSOLUTE_PATH ARG_CHECKED_IN BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE checked_in)
  add_test(NAME generated.${name}
    COMMAND ${CMAKE_COMMAND} -DGENERATOR=$<TARGET_FILE:${ARG_GENERATOR}>
      -DCHECKED_IN=${checked_in} -DNAME=${ARG_CHECKED_IN}
      -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/${name}.generated -DWORKING_DIRECTORY=${PROJECT_SOURCE_DIR}
      -P ${PROJECT_SOURCE_DIR}/cmake/check_generated_source.cmake -- ${ARG_INPUTS})
endfunction()
