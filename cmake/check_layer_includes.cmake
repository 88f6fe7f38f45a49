# cmake -DDIR=FOLDER -P check_layer_includes.cmake -- TOP...
# Fails, naming file, line and header, when a source under FOLDER includes a
# header of ours ("x/y.h") from a top folder not among TOP...: what keeps a
# library from reaching up to the layers that use it. Tests, test doubles,
# benchmarks and fuzz targets are left out: they may use the shared test
# helpers of tests/support.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/script_arguments.cmake)
lexorva_script_arguments(allowed)

set(offences "")
file(GLOB_RECURSE sources LIST_DIRECTORIES FALSE "${DIR}/*.h" "${DIR}/*.cpp")
list(FILTER sources EXCLUDE REGEX "(_test|_fuzz|_benchmark)\\.cpp$|/testing/")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/[^\"]*\"")
      if(NOT CMAKE_MATCH_1 IN_LIST allowed)
        file(RELATIVE_PATH name "${DIR}" "${source}")
        string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" header "${line}")
        string(APPEND offences "${name}:${number}: includes ${header}\n")
      endif()
    endif()
  endforeach()
endforeach()

if(offences)
  list(JOIN allowed ", " tops)
  message(NOTICE "${offences}Only headers of ${tops} may be included here.")
  message(FATAL_ERROR "${DIR} includes a layer above it")
endif()
