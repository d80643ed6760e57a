# add_program(<name> <sources>...)
# Every program lands in build/bin/<name>. Its stanza in programs/catalog
# gives its answers to --help and --version, and its kind the libraries it
# links. Without sanitizers it is linked statically unless STATIC_PROGRAMS
# is off.
include(${CMAKE_CURRENT_LIST_DIR}/ConsoleCourseProgram.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/catalog.cmake)
set(PROGRAM_DIR ${PROJECT_BINARY_DIR}/bin)
# Installed, names such as card and gcd may belong to other packages in bin:
# the programs have a directory of their own, the console-course command
# runs them.
set(PROGRAM_INSTALL_DIR lib/console-course/bin)

function(add_program name)
  catalog_about_source(${name} about)
  add_executable(${name} ${ARGN} ${about})
  add_dependencies(${name} catalog_texts)
  catalog_sources(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE ${CATALOG_${name}_LIBRARIES})
  # The steps that several programs share (programs/mean3/, ...).
  console_course_headers(${name} PRIVATE programs)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROGRAM_DIR})
  if(STATIC_PROGRAMS AND NOT SANITIZE AND NOT FUZZ AND NOT EMSCRIPTEN)
    console_course_program_options(${name} TRUE)
  else()
    console_course_program_options(${name} FALSE)
  endif()
  if(CONSOLE_COURSE_INSTALL)
    install(TARGETS ${name} RUNTIME DESTINATION ${PROGRAM_INSTALL_DIR})
  endif()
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
