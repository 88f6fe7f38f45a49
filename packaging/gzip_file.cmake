# cmake -DSOURCE=FILE -DOUTPUT=FILE.gz -P gzip_file.cmake: gzip -9n, without
# the name and time stamp, so that the same page always gives the same bytes.
find_program(GZIP_PROGRAM gzip REQUIRED)
execute_process(COMMAND ${GZIP_PROGRAM} -9 -n -c ${SOURCE} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE failed)
if(failed)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "gzip ${SOURCE}: ${failed}")
endif()
