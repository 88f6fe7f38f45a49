# libFuzzer targets, built with Clang in a build of their own:
#   cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DLEXORVA_FUZZ=ON -DLEXORVA_TESTS=OFF
# tools/fuzz does that and runs them. Everything is built with the coverage
# the fuzzer steers by and with AddressSanitizer and UndefinedBehaviorSanitizer.
option(LEXORVA_FUZZ "Build the libFuzzer targets (Clang only)" OFF)

if(LEXORVA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "LEXORVA_FUZZ needs Clang: -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
  add_custom_target(lexorva_fuzz_targets)
endif()

# lexorva_fuzz_target(NAME SOURCES ... LIBS ... CORPUS DIR): the target, in
# bin/fuzz, and its committed seed corpus DIR (relative to the calling folder).
function(lexorva_fuzz_target name)
  if(NOT LEXORVA_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} lexorva_options)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/fuzz)
  add_dependencies(lexorva_fuzz_targets ${name})
  set_property(GLOBAL APPEND PROPERTY LEXORVA_FUZZ_LIST "${name} ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_CORPUS}")
endfunction()

# bin/fuzz/targets: one line per target, its name and its seed corpus.
function(lexorva_write_fuzz_list)
  get_property(targets GLOBAL PROPERTY LEXORVA_FUZZ_LIST)
  list(JOIN targets "\n" lines)
  file(WRITE ${CMAKE_BINARY_DIR}/bin/fuzz/targets "${lines}\n")
endfunction()
if(LEXORVA_FUZZ)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL lexorva_write_fuzz_list)
endif()
