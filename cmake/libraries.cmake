# The libraries as a product: each carries C++20, its include directory and
# the line tables (-g: the error location needs them) to whoever links it,
# in this tree, through add_subdirectory from another project (as
# ConsoleCourse::<name>) and once installed, where the headers stand under
# include/console-course and the archives have names of the project's own.
# The installed CMake package and pkg-config module give outside programs
# the same.
include(GNUInstallDirs)
set(CONSOLE_COURSE_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/console-course)
set(CONSOLE_COURSE_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/ConsoleCourse)
set(CONSOLE_COURSE_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# console_course_headers(<target> <scope> <folder>) : the target (and with
# PUBLIC or INTERFACE whoever links it) sees the headers of the tree's
# <folder>, as "<folder>/name.h", and no other of the tree's: its include
# directory is a folder of the build that holds only a link to <folder>.
# The debug information and the messages name the headers by their place
# in the tree all the same (the prefix map, given after the tree's own,
# wins).
function(console_course_headers target scope folder)
  string(REPLACE "/" "_" name ${folder})
  set(root ${PROJECT_BINARY_DIR}/include/${name})
  if(NOT IS_SYMLINK ${root}/${folder})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC COPY_ON_ERROR)
  endif()
  target_include_directories(${target} ${scope} $<BUILD_INTERFACE:${root}>)
  target_compile_options(${target} ${scope} $<BUILD_INTERFACE:-ffile-prefix-map=${root}/=>)
endfunction()

# console_course_library(<name> [<folder>...]) : the library of the folder
# <name>, made of every .cpp file in it and in the given folders beneath it.
function(console_course_library name)
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(folder IN LISTS ARGN)
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  add_library(${name} STATIC ${sources})
  add_library(ConsoleCourse::${name} ALIAS ${name})
  target_compile_features(${name} PUBLIC cxx_std_20)
  target_compile_options(${name} PUBLIC -g)
  # In the tree a library shows its own folder's headers; once installed they
  # all stand in one folder.
  console_course_headers(${name} PUBLIC ${name})
  target_include_directories(${name} PUBLIC $<INSTALL_INTERFACE:${CONSOLE_COURSE_INCLUDE_DIR}>)
  set_target_properties(${name} PROPERTIES CXX_EXTENSIONS OFF
                                           OUTPUT_NAME console-course-${name}
                                           EXPORT_NAME ${name})
  set_property(GLOBAL APPEND PROPERTY CONSOLE_COURSE_LIBRARIES ${name})
endfunction()

# What an exercise writer needs besides the libraries: the template, and the
# manual page console-course-exercise(7), made from the teacher's guide's chapter
# "Writing an exercise" (its one source) at build time.
set(EXERCISE_MANUAL ${PROJECT_BINARY_DIR}/manual/console-course-exercise.7)
function(add_exercise_manual)
  add_custom_command(OUTPUT ${EXERCISE_MANUAL}
                     COMMAND ${CATALOG_GENERATOR} exercise ${PROJECT_SOURCE_DIR}/doc/teacher.md ${PROJECT_VERSION}
                             ${CATALOG_CHANGELOG} ${EXERCISE_MANUAL}
                     DEPENDS ${CATALOG_GENERATOR} ${PROJECT_SOURCE_DIR}/doc/teacher.md ${CATALOG_CHANGELOG})
  add_custom_target(exercise_manual ALL DEPENDS ${EXERCISE_MANUAL})
endfunction()

# install_libraries() : the headers, the archives, the CMake package, the
# pkg-config module, the template and its manual page, when the course is
# installed at all.
function(install_libraries)
  if(NOT CONSOLE_COURSE_INSTALL)
    return()
  endif()
  get_property(libraries GLOBAL PROPERTY CONSOLE_COURSE_LIBRARIES)
  foreach(library IN LISTS libraries)
    # The system part's folders hold its code and headers of its own: no
    # exercise includes them (and the browser's has no place natively).
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/${library} DESTINATION ${CONSOLE_COURSE_INCLUDE_DIR}
            FILES_MATCHING PATTERN "*.h" PATTERN posix EXCLUDE PATTERN browser EXCLUDE)
  endforeach()
  install(TARGETS ${libraries} EXPORT ConsoleCourseTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(EXPORT ConsoleCourseTargets NAMESPACE ConsoleCourse:: DESTINATION ${CONSOLE_COURSE_CMAKE_DIR})

  include(CMakePackageConfigHelpers)
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/ConsoleCourseConfigVersion.cmake
                                   VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/ConsoleCourseConfig.cmake
                ${PROJECT_SOURCE_DIR}/cmake/ConsoleCourseProgram.cmake
                ${PROJECT_BINARY_DIR}/ConsoleCourseConfigVersion.cmake
          DESTINATION ${CONSOLE_COURSE_CMAKE_DIR})

  # The pkg-config module names the prefix installed into (cmake --install
  # --prefix may differ from the configured prefix), so it is written at
  # install time: its paths plain, as compiler messages show them.
  install(CODE "set(prefix \"\${CMAKE_INSTALL_PREFIX}\")
    set(CONSOLE_COURSE_INCLUDE_DIR \"${CONSOLE_COURSE_INCLUDE_DIR}\")
    set(CMAKE_INSTALL_LIBDIR \"${CMAKE_INSTALL_LIBDIR}\")
    set(PROJECT_VERSION \"${PROJECT_VERSION}\")
    configure_file(\"${PROJECT_SOURCE_DIR}/cmake/console-course.pc.in\"
                   \"${PROJECT_BINARY_DIR}/console-course.pc\" @ONLY)")
  install(FILES ${PROJECT_BINARY_DIR}/console-course.pc DESTINATION ${CONSOLE_COURSE_PKGCONFIG_DIR})

  install(DIRECTORY ${PROJECT_SOURCE_DIR}/template/ DESTINATION ${CMAKE_INSTALL_DATADIR}/console-course/template)
  install(FILES ${EXERCISE_MANUAL} DESTINATION ${CMAKE_INSTALL_MANDIR}/man7)
endfunction()
