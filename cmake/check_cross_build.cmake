# cmake -DSOURCE=DIR -DBINARY=DIR -DCXX=COMPILER -DNINJA=PROGRAM -DPKG_CONFIG=PROGRAM
#       -P check_cross_build.cmake
# Configures SOURCE (with Ninja) into BINARY as a build for another machine,
# through a toolchain file for the same compiler, and fails, naming the step,
# when a step of that build would run one of the programs it makes: a custom
# command, or a step before or after a link. Such a program cannot run on the
# machine that builds.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${BINARY}")
file(MAKE_DIRECTORY "${BINARY}")
file(WRITE "${BINARY}/toolchain.cmake" "set(CMAKE_SYSTEM_NAME Linux)\nset(CMAKE_CXX_COMPILER \"${CXX}\")\n")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${BINARY}/build" -G Ninja
    "-DCMAKE_TOOLCHAIN_FILE=${BINARY}/toolchain.cmake" "-DCMAKE_MAKE_PROGRAM=${NINJA}"
    "-DPKG_CONFIG_EXECUTABLE=${PKG_CONFIG}" -DLEXORVA_TESTS=ON
  RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(failed)
  message(NOTICE "${output}")
  message(FATAL_ERROR "the build for another machine cannot be configured")
endif()

# The programs the build makes: what its links write.
file(STRINGS "${BINARY}/build/build.ninja" links REGEX "^build [^:]*: CXX_EXECUTABLE_LINKER")
set(programs)
foreach(link IN LISTS links)
  string(REGEX REPLACE "^build ([^ :]+).*$" "\\1" output "${link}")
  get_filename_component(program "${output}" NAME)
  list(APPEND programs "${program}")
endforeach()

# What ninja runs: COMMAND of a custom command, PRE_LINK and POST_BUILD of a
# link. A program named there, by its path or (as a build for another
# machine names a target) by its bare name, would run.
file(STRINGS "${BINARY}/build/build.ninja" steps REGEX "^  (COMMAND|PRE_LINK|POST_BUILD) = ")
set(offences "")
foreach(step IN LISTS steps)
  # The folder a step runs in is no program (programs/vuv).
  string(REGEX REPLACE "cd [^ ]+ &&" "" words "${step}")
  string(REGEX REPLACE "[ =]+" ";" words "${words}")
  foreach(word IN LISTS words)
    get_filename_component(name "${word}" NAME)
    if(name IN_LIST programs)
      string(REPLACE "${BINARY}/build/" "" shown "${step}")
      string(STRIP "${shown}" shown)
      string(APPEND offences "${name}: ${shown}\n")
      break()
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE "${BINARY}")
if(offences)
  message(NOTICE "${offences}")
  message(FATAL_ERROR "building for another machine would run a program the build makes")
endif()
