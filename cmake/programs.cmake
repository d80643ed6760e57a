# add_program(<name> <sources>... [WITHOUT_CONSOLE] [LIBRARIES <libs>...])
# Every program lands in build/bin/<name>; it links the console unless it
# brings streams of its own (WITHOUT_CONSOLE). Without sanitizers it is linked
# statically unless STATIC_PROGRAMS is off. Its entry in programs/catalog
# gives its answers to --help and --version.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/ConsoleCourseProgram.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/catalog.cmake)
set(PROGRAM_DIR ${PROJECT_BINARY_DIR}/bin)
# Installed, names such as card and gcd may belong to other packages in bin:
# the programs have a directory of their own, the console-course command
# runs them.
set(PROGRAM_INSTALL_DIR lib/console-course/bin)

function(add_program name)
  cmake_parse_arguments(PROGRAM "WITHOUT_CONSOLE" "" "LIBRARIES" ${ARGN})
  catalog_about_source(${name} about)
  add_executable(${name} ${PROGRAM_UNPARSED_ARGUMENTS} ${about})
  catalog_sources(${name} ${PROGRAM_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE terminal)
  if(NOT PROGRAM_WITHOUT_CONSOLE)
    target_link_libraries(${name} PRIVATE console)
  endif()
  target_link_libraries(${name} PRIVATE ${PROGRAM_LIBRARIES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROGRAM_DIR})
  if(STATIC_PROGRAMS AND NOT SANITIZE AND NOT FUZZ AND NOT EMSCRIPTEN)
    console_course_program_options(${name} TRUE)
  else()
    console_course_program_options(${name} FALSE)
  endif()
  install(TARGETS ${name} RUNTIME DESTINATION ${PROGRAM_INSTALL_DIR})
endfunction()

# Adds every subdirectory of `parent` that has a CMakeLists.txt.
function(add_subdirectories parent)
  file(GLOB dirs LIST_DIRECTORIES true ${parent}/*)
  foreach(dir IN LISTS dirs)
    if(IS_DIRECTORY ${dir} AND EXISTS ${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
