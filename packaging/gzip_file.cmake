# cmake -DSOURCE=FILE -DOUTPUT=FILE.gz -P gzip_file.cmake: gzip -9n, without
# the name and time stamp, so that the same page always gives the same bytes.
# Makes the output's folder, which no generator is bound to create for a
# custom command, and names the file that could not be read or written.
find_program(GZIP_PROGRAM gzip REQUIRED)
if(NOT EXISTS "${SOURCE}")
  message(FATAL_ERROR "gzip: cannot read ${SOURCE}: no such file")
endif()
get_filename_component(output_dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${output_dir}")
execute_process(COMMAND ${GZIP_PROGRAM} -9 -n -c ${SOURCE} OUTPUT_FILE ${OUTPUT}
  RESULT_VARIABLE failed ERROR_VARIABLE problem)
if(failed)
  file(REMOVE ${OUTPUT})
  string(STRIP "${problem}" problem)
  message(FATAL_ERROR "gzip: cannot write ${OUTPUT}: ${failed} ${problem}")
endif()
