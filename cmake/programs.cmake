# add_program(<name> <sources>... [WITHOUT_CONSOLE] [LIBRARIES <libs>...])
# Every program lands in build/bin/<name>; it links the console unless it
# brings streams of its own (WITHOUT_CONSOLE). Without sanitizers it is linked
# statically: it then starts as fast as the system allows.
set(PROGRAM_DIR ${CMAKE_BINARY_DIR}/bin)

function(add_program name)
  cmake_parse_arguments(PROGRAM "WITHOUT_CONSOLE" "" "LIBRARIES" ${ARGN})
  add_executable(${name} ${PROGRAM_UNPARSED_ARGUMENTS})
  if(NOT PROGRAM_WITHOUT_CONSOLE)
    target_link_libraries(${name} PRIVATE console)
  endif()
  target_link_libraries(${name} PRIVATE ${PROGRAM_LIBRARIES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROGRAM_DIR})
  # Each failing statement keeps a code address of its own: identical
  # failure paths must not be merged into one.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE -fno-crossjumping)
  endif()
  if(NOT SANITIZE AND NOT FUZZ AND NOT EMSCRIPTEN)
    target_link_options(${name} PRIVATE -static)
  endif()
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

include(GNUInstallDirs)

# Adds every subdirectory of `parent` that has a CMakeLists.txt.
function(add_subdirectories parent)
  file(GLOB dirs LIST_DIRECTORIES true ${parent}/*)
  foreach(dir IN LISTS dirs)
    if(IS_DIRECTORY ${dir} AND EXISTS ${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
