# find_package(ConsoleCourse) : the libraries of the console course as
# ConsoleCourse::console and ConsoleCourse::screen (and ConsoleCourse::terminal
# under them), and console_course_add_program for a new exercise.
include(${CMAKE_CURRENT_LIST_DIR}/ConsoleCourseTargets.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ConsoleCourseProgram.cmake)
