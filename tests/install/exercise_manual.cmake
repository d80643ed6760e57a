# cmake -DREADME=README.md -DMANUAL=console-course-exercise.7 -P exercise_manual.cmake :
# fails unless the manual page says, word for word, what the README's
# chapter "Writing an exercise" says (the tables' header rows aside).
cmake_minimum_required(VERSION 3.25)

function(words text out)
  string(REGEX REPLACE "[ \t\n]+" " " text "${text}")
  string(STRIP "${text}" text)
  string(TOLOWER "${text}" text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The chapter's text as one string (never a CMake list, which would take
# its semicolons and brackets for its own).
set(heading "\n## Writing an exercise\n")
file(READ ${README} readme)
string(FIND "${readme}" "${heading}" start)
if(start EQUAL -1)
  message(FATAL_ERROR "${README} has no chapter \"Writing an exercise\"")
endif()
string(LENGTH "${heading}" skip)
math(EXPR start "${start} + ${skip} - 1")
string(SUBSTRING "${readme}" ${start} -1 readme)
string(FIND "${readme}" "\n## " end)
string(SUBSTRING "${readme}" 0 ${end} readme)
# A table's header row follows a blank line, its rule row the header.
string(REGEX REPLACE "\n\n\\|[^\n]*" "\n\n" readme "${readme}")
string(REGEX REPLACE "\n\\|-[^\n]*" "" readme "${readme}")
string(REGEX REPLACE "\n\\| ([^\n]*) \\| ([^\n]*) \\|" "\n\\1 \\2" readme "${readme}")
string(REPLACE "\n### " "\n" readme "${readme}")
string(REGEX REPLACE "\\[([^]]+)\\]\\(#[^)]*\\)" "\\1" readme "${readme}")
string(REPLACE "**" "" readme "${readme}")
string(REPLACE "`" "" readme "${readme}")
words("${readme}" readme)

file(READ ${MANUAL} manual)
string(REGEX REPLACE ".*\n\\.SH DESCRIPTION\n" "\n" manual "${manual}")
string(REGEX REPLACE "\n\\.SH SEE ALSO\n.*" "" manual "${manual}")
string(REGEX REPLACE "\n\\.(PP|RS 4|nf|fi|RE|TP|SH)" " " manual "${manual}")
foreach(escape IN ITEMS "\\fB" "\\fR" "\\&")
  string(REPLACE "${escape}" "" manual "${manual}")
endforeach()
string(REPLACE "\\-" "-" manual "${manual}")
string(REPLACE "\\e" "\\" manual "${manual}")
words("${manual}" manual)

if(NOT readme STREQUAL manual)
  get_filename_component(dir ${MANUAL} DIRECTORY)
  file(WRITE ${dir}/readme-words.txt "${readme}\n")
  file(WRITE ${dir}/manual-words.txt "${manual}\n")
  message(FATAL_ERROR "${MANUAL} differs from README.md's chapter \"Writing an exercise\": "
                      "compare ${dir}/readme-words.txt and ${dir}/manual-words.txt")
endif()
