# The libraries as a product: each carries C++20 and its include directory
# to whoever links it, in this tree, through add_subdirectory from another
# project (as ConsoleCourse::<name>) and once installed, where the headers
# stand under include/console-course and the archives have names of the
# project's own. The installed CMake package and pkg-config module give
# outside programs the same.
set(CONSOLE_COURSE_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/console-course)
set(CONSOLE_COURSE_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/ConsoleCourse)

foreach(library IN ITEMS terminal console screen)
  add_library(ConsoleCourse::${library} ALIAS ${library})
  target_compile_features(${library} PUBLIC cxx_std_20)
  target_include_directories(${library} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:${CONSOLE_COURSE_INCLUDE_DIR}>)
  set_target_properties(${library} PROPERTIES OUTPUT_NAME console-course-${library}
                                              EXPORT_NAME ${library})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${library} DESTINATION ${CONSOLE_COURSE_INCLUDE_DIR}
          FILES_MATCHING PATTERN "*.h")
endforeach()

install(TARGETS terminal console screen EXPORT ConsoleCourseTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT ConsoleCourseTargets NAMESPACE ConsoleCourse:: DESTINATION ${CONSOLE_COURSE_CMAKE_DIR})

include(CMakePackageConfigHelpers)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/ConsoleCourseConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/ConsoleCourseConfig.cmake
              ${PROJECT_SOURCE_DIR}/cmake/ConsoleCourseProgram.cmake
              ${PROJECT_BINARY_DIR}/ConsoleCourseConfigVersion.cmake
        DESTINATION ${CONSOLE_COURSE_CMAKE_DIR})

# The pkg-config module, written at install time so that it names the
# prefix installed into (cmake --install --prefix may differ from the
# configured one).
set(install_prefix @install_prefix@)  # kept for the install step
configure_file(${PROJECT_SOURCE_DIR}/cmake/console-course.pc.in
               ${PROJECT_BINARY_DIR}/console-course.pc.in @ONLY)
install(CODE "
  set(install_prefix \"\${CMAKE_INSTALL_PREFIX}\")
  configure_file(\"${PROJECT_BINARY_DIR}/console-course.pc.in\"
                 \"${PROJECT_BINARY_DIR}/console-course.pc\" @ONLY)")
install(FILES ${PROJECT_BINARY_DIR}/console-course.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
