# Warnings for our own code (as errors where we build it ourselves: ./test and
# CI turn LEXORVA_WERROR on), and the optional sanitizer build.
add_library(lexorva_options INTERFACE)
# Our headers are included by their path from the top of the checkout
# ("platform/vga/cp850.h"), whatever a target links.
target_include_directories(lexorva_options INTERFACE ${PROJECT_SOURCE_DIR})
# Besides -Wall -Wextra -Wpedantic: a name that hides another, a class with
# virtual functions and no virtual destructor, a C cast, a cast that loses
# alignment, a virtual function hidden by an overload, a function of a file
# with no declaration before it (it belongs in an unnamed namespace or in a
# header), a deprecated use (such as the implicit copy of a class that
# declares its destructor), a stray semicolon, a case that falls through
# unmarked, a format string that is not a literal; and, with GCC, a
# conversion that may change a value (Clang's -Wconversion also counts each
# signed/unsigned mix, of which the code has hundreds).
target_compile_options(lexorva_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
  -Wold-style-cast -Wcast-align -Wunused -Woverloaded-virtual -Wmissing-declarations -Wdeprecated -Wextra-semi
  -Wimplicit-fallthrough -Wformat=2 $<$<CXX_COMPILER_ID:GNU>:-Wconversion>)
if(LEXORVA_WERROR)
  target_compile_options(lexorva_options INTERFACE -Werror)
endif()

if(LEXORVA_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(LEXORVA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

# lexorva_test(NAME SOURCES... LIBS ...): a GoogleTest executable registered with ctest.
function(lexorva_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} lexorva_test_support GTest::gtest_main GTest::gmock lexorva_options)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Listing the tests runs the program: when it is built for another machine,
  # ctest lists them where it runs them, not the build.
  if(CMAKE_CROSSCOMPILING)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30 DISCOVERY_MODE PRE_TEST)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30)
  endif()
endfunction()
include(${CMAKE_CURRENT_LIST_DIR}/fuzz.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/generated_source.cmake)
