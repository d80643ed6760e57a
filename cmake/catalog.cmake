# programs/catalog, and what is made of it by catalog-generator (generator/):
# at configure time the programs and what their kinds link
# (catalog/catalog.cmake); at build time each program's --help
# (catalog/about/NAME.cpp), the console-course command, the manual pages,
# the student's guide's table of programs and catalog.json (catalog_generate),
# and the manual page console-course-exercise(7) from the teacher's guide
# (add_exercise_manual).
set(CATALOG_FILE ${PROJECT_SOURCE_DIR}/programs/catalog)
set(CATALOG_DIR ${PROJECT_BINARY_DIR}/catalog)
set(CATALOG_GENERATOR_DIR ${PROJECT_BINARY_DIR}/catalog-generator)
set(CATALOG_GENERATOR ${CATALOG_GENERATOR_DIR}/catalog-generator)
# What every manual page states: the release's version and date.
set(CATALOG_CHANGELOG ${PROJECT_SOURCE_DIR}/debian/changelog)

# The generator is built for the machine that builds, with its compiler
# (in a build for another machine, that machine's compiler cannot make it):
# before the rest, so that the configure step can ask it.
function(build_catalog_generator)
  # Its sources, and the exit codes it restates.
  file(GLOB sources ${PROJECT_SOURCE_DIR}/generator/*)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sources} ${CATALOG_FILE}
                                                                 ${PROJECT_SOURCE_DIR}/console/run_time_errors.h
                                                                 ${PROJECT_SOURCE_DIR}/screen/exit_codes.h)
  set(options -G ${CMAKE_GENERATOR} -DCMAKE_BUILD_TYPE=Release)
  if(NOT CMAKE_CROSSCOMPILING)
    list(APPEND options -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER})
  endif()
  if(CMAKE_COMPILE_WARNING_AS_ERROR)
    list(APPEND options -DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
  endif()
  foreach(step IN ITEMS configure build)
    if(step STREQUAL configure)
      set(command ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR}/generator -B ${CATALOG_GENERATOR_DIR} ${options})
    else()
      set(command ${CMAKE_COMMAND} --build ${CATALOG_GENERATOR_DIR})
    endif()
    # A toolchain file or compiler named in the environment is the other machine's.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=CMAKE_TOOLCHAIN_FILE --unset=CXX ${command}
                    RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(failed)
      message(FATAL_ERROR "catalog-generator: the ${step} step failed:\n${log}")
    endif()
  endforeach()
endfunction()

# read_catalog() : checks the catalog and reads CATALOG_PROGRAMS, and for
# each program CATALOG_<program>_Kind and CATALOG_<program>_LIBRARIES.
function(read_catalog)
  execute_process(COMMAND ${CATALOG_GENERATOR} cmake ${CATALOG_FILE} ${CATALOG_DIR}/catalog.cmake
                  RESULT_VARIABLE failed ERROR_VARIABLE message)
  if(failed)
    message(FATAL_ERROR "${message}")
  endif()
endfunction()

# catalog_programs_of_kind(<kind> <out>) : the catalog's programs of that kind.
function(catalog_programs_of_kind kind out)
  set(found "")
  foreach(program IN LISTS CATALOG_PROGRAMS)
    if(CATALOG_${program}_Kind STREQUAL kind)
      list(APPEND found ${program})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# catalog_about_source(<program> <out>) : the source file, made at build
# time, that answers --help and --version before anything else runs.
function(catalog_about_source program out)
  if(NOT DEFINED CATALOG_${program}_Kind)
    message(FATAL_ERROR "${CATALOG_FILE} has no stanza for the program ${program}")
  endif()
  set(source ${CATALOG_DIR}/about/${program}.cpp)
  set_source_files_properties(${source} PROPERTIES GENERATED TRUE)
  set(${out} ${source} PARENT_SCOPE)
endfunction()

# catalog_sources(<program> <sources>...) : notes the program's files for
# catalog.json (the generator adds the headers of programs/ they include).
function(catalog_sources program)
  set(line ${program})
  foreach(source IN LISTS ARGN)
    get_filename_component(source ${source} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY CATALOG_SOURCE_FILES ${source})
    file(RELATIVE_PATH source ${PROJECT_SOURCE_DIR} ${source})
    list(APPEND line ${source})
  endforeach()
  string(REPLACE ";" " " line "${line}")
  set_property(GLOBAL APPEND_STRING PROPERTY CATALOG_SOURCE_LISTS "${line}\n")
endfunction()

# catalog_generate() : the texts made of the catalog, once every program is
# added.
function(catalog_generate)
  get_property(lists GLOBAL PROPERTY CATALOG_SOURCE_LISTS)
  set(source_lists ${CATALOG_DIR}/sources)
  file(CONFIGURE OUTPUT ${source_lists} CONTENT "${lists}" @ONLY)
  get_property(sources GLOBAL PROPERTY CATALOG_SOURCE_FILES)
  set(texts ${CATALOG_DIR}/console-course ${CATALOG_DIR}/programs-table.md ${CATALOG_DIR}/catalog.json
            ${CATALOG_DIR}/man/console-course.1)
  foreach(program IN LISTS CATALOG_PROGRAMS)
    list(APPEND texts ${CATALOG_DIR}/about/${program}.cpp ${CATALOG_DIR}/man/console-course-${program}.1)
  endforeach()
  # The generator leaves a text that stays the same as it is: the stamp
  # says when it last ran.
  add_custom_command(OUTPUT ${CATALOG_DIR}/texts.stamp
                     BYPRODUCTS ${texts}
                     COMMAND ${CATALOG_GENERATOR} texts ${CATALOG_FILE} ${source_lists} ${PROJECT_VERSION}
                             ${CATALOG_CHANGELOG} ${PROJECT_SOURCE_DIR} ${CATALOG_DIR}
                     COMMAND ${CMAKE_COMMAND} -E touch ${CATALOG_DIR}/texts.stamp
                     DEPENDS ${CATALOG_GENERATOR} ${CATALOG_FILE} ${CATALOG_CHANGELOG} ${source_lists} ${sources}
                     COMMENT "Writing the texts made of programs/catalog")
  add_custom_target(catalog_texts ALL DEPENDS ${CATALOG_DIR}/texts.stamp)
  if(CONSOLE_COURSE_INSTALL)
    install(PROGRAMS ${CATALOG_DIR}/console-course DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(DIRECTORY ${CATALOG_DIR}/man/ DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endfunction()

build_catalog_generator()
read_catalog()
include(${CATALOG_DIR}/catalog.cmake)
