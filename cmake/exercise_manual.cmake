cmake_minimum_required(VERSION 3.25)
# cmake -DGUIDE=doc/teacher.md -DMANUAL=console-course-exercise.7 -DVERSION=1.2.3
#       -P exercise_manual.cmake :
# the manual page console-course-exercise(7), made from the teacher's guide's chapter
# "Writing an exercise", its one source.
include(${CMAKE_CURRENT_LIST_DIR}/markdown.cmake)
readme_chapter(${GUIDE} "Writing an exercise" chapter)
markdown_roff("${chapter}" body)
file(WRITE ${MANUAL} ".TH CONSOLE-COURSE-EXERCISE 7 \"\" \"console-course ${VERSION}\" \"Console course\"
.nh
.SH NAME
console\\-course\\-exercise \\- writing an exercise of the console course
.SH DESCRIPTION
${body}.SH SEE ALSO
.BR console\\-course (1),
.BR addr2line (1),
.BR iconv (1)
")
