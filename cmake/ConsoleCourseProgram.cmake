# console_course_program_options(<target> <static>) : the course's own build
# of a program, shared by the programs of this tree and by programs outside
# it (the line tables come with the libraries): the compiler kept from
# merging the code of two failing statements, so that each error location
# leads addr2line to its own line. Linked statically when <static> is
# true: it then starts as fast as the system allows.
function(console_course_program_options target static)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fno-crossjumping)
  elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # binutils' addr2line does not follow the inlined calls in clang's
    # DWARF 5 and would name the console's header instead of the statement.
    target_compile_options(${target} PRIVATE -gdwarf-4)
  endif()
  if(static)
    target_link_options(${target} PRIVATE -static)
  endif()
endfunction()

# console_course_add_program(<name> <sources>...) : an exercise built as the
# course builds its own: static, with line tables, each error location
# leading addr2line to the program's own line. It links ConsoleCourse::console;
# a screen exercise adds target_link_libraries(<name> PRIVATE ConsoleCourse::screen).
# The same with the installed package and with the course as a subdirectory.
function(console_course_add_program name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE ConsoleCourse::console)
  console_course_program_options(${name} TRUE)
endfunction()
