# find_package(ConsoleCourse) : the libraries of the console course as
# ConsoleCourse::console and ConsoleCourse::screen (and ConsoleCourse::terminal
# under them), and console_course_add_program for a new exercise.
include(${CMAKE_CURRENT_LIST_DIR}/ConsoleCourseTargets.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ConsoleCourseProgram.cmake)

# console_course_add_program(<name> <sources>...) : an exercise built as the
# course builds its own: static, with line tables, each error location
# leading addr2line to the program's own line. It links ConsoleCourse::console;
# a screen exercise adds target_link_libraries(<name> PRIVATE ConsoleCourse::screen).
function(console_course_add_program name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE ConsoleCourse::console)
  console_course_program_options(${name} TRUE)
endfunction()
