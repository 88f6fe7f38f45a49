# Install-time steps, included by cmake_install.cmake: an install into a place
# that cannot be written stops with the system's message before anything is
# installed, and a program appears under its name only once it is whole.

# Makes DIR and a file in it; on failure stops with mkdir's or touch's message
# on a line of its own.
function(lexorva_check_writable dir)
  execute_process(COMMAND mkdir -p -- ${dir} ERROR_VARIABLE problem RESULT_VARIABLE failed)
  if(NOT failed)
    set(probe "${dir}/.lexorva-install-probe")
    execute_process(COMMAND touch -- ${probe} ERROR_VARIABLE problem RESULT_VARIABLE failed)
    file(REMOVE ${probe})
  endif()
  if(failed)
    string(STRIP "${problem}" problem)
    message(NOTICE "${problem}")
    message(FATAL_ERROR "cannot install into ${dir}: nothing was installed")
  endif()
endfunction()

# Copies PROGRAM into DIR under a temporary name, then renames it: a copy that
# fails half-way (a full disk) leaves no partial program under the real name.
function(lexorva_install_whole program dir)
  get_filename_component(name ${program} NAME)
  set(installed "${dir}/${name}")
  set(partial "${dir}/.${name}.partial")
  message(STATUS "Installing: ${installed}")
  execute_process(COMMAND cp -T -- ${program} ${partial} ERROR_VARIABLE problem RESULT_VARIABLE failed)
  if(NOT failed AND CMAKE_INSTALL_DO_STRIP AND CMAKE_STRIP)
    execute_process(COMMAND ${CMAKE_STRIP} -- ${partial} ERROR_VARIABLE problem RESULT_VARIABLE failed)
  endif()
  if(NOT failed)
    file(CHMOD ${partial} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
      WORLD_READ WORLD_EXECUTE)
    file(RENAME ${partial} ${installed} RESULT failed)
    set(problem "${failed}")
  endif()
  if(failed)
    file(REMOVE ${partial})
    string(STRIP "${problem}" problem)
    message(NOTICE "${problem}")
    message(FATAL_ERROR "cannot install ${installed}")
  endif()
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES ${installed})
  set(CMAKE_INSTALL_MANIFEST_FILES ${CMAKE_INSTALL_MANIFEST_FILES} PARENT_SCOPE)
endfunction()
