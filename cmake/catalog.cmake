# programs/catalog, read once at configure time, and what is made of it:
# each program's --help (catalog_about_source), the console-course command,
# the manual pages, the student's guide's table of programs and catalog.json
# (catalog_generate).
set(CATALOG_FILE ${PROJECT_SOURCE_DIR}/programs/catalog)
set(CATALOG_DIR ${PROJECT_BINARY_DIR}/catalog)
set(CATALOG_WIDTH 78)  # the columns of --help and of the command's list
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CATALOG_FILE})

# What every program of a kind shares, beyond its own catalog fields.
set(CATALOG_WRITES_console "Code page 866 with CR LF line ends on a pipe or a file, UTF-8 on a terminal. Read piped output with iconv -f cp866 -t utf-8.")
set(CATALOG_WRITES_own "${CATALOG_WRITES_console}")
set(CATALOG_WRITES_screen "Windows and colours on the terminal (/dev/tty), made for 80 columns by 25 rows.")
set(CATALOG_EXIT_console "0 a normal end. NNN after the run-time error stop, whose one line \"Runtime error NNN at XXXX:XXXX.\" names the failing statement's code address (see addr2line(1)): 106 a bad number, 101 a file or pipe that stored fewer bytes than written, or the system's error number of a failed read or write. 255 the interrupt key (Ctrl-C).")
set(CATALOG_EXIT_screen "${CATALOG_EXIT_console} 1 no terminal to draw on.")
set(CATALOG_EXIT_own "")
# The libraries each kind links: own brings streams of its own.
set(CATALOG_LIBRARIES_console console)
set(CATALOG_LIBRARIES_screen console screen)
set(CATALOG_LIBRARIES_own terminal)

# read_catalog() : CATALOG_PROGRAMS, and CATALOG_<program>_<Field> for each field.
function(read_catalog)
  file(READ ${CATALOG_FILE} content)
  string(REGEX REPLACE "#[^\n]*" "" content "${content}")
  if(content MATCHES ";" OR content MATCHES "\\[" OR content MATCHES "\\]")
    message(FATAL_ERROR "${CATALOG_FILE}: no semicolon or square bracket, please")
  endif()
  string(REPLACE "\n" ";" lines "${content}")
  set(programs "")
  set(field "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^#" OR line STREQUAL "")
      set(field "")
    elseif(line MATCHES "^([A-Za-z]+): (.*)$")
      set(field ${CMAKE_MATCH_1})
      set(value "${CMAKE_MATCH_2}")
      if(field STREQUAL "Program")
        set(program "${value}")
        list(APPEND programs ${program})
      endif()
      list(APPEND CATALOG_${program}_FIELDS ${field})
      set(CATALOG_${program}_FIELDS ${CATALOG_${program}_FIELDS} PARENT_SCOPE)
      set(CATALOG_${program}_${field} "${value}" PARENT_SCOPE)
      set(CATALOG_${program}_${field} "${value}")
    elseif(line MATCHES "^ (.*)$" AND NOT field STREQUAL "")
      set(more "${CMAKE_MATCH_1}")
      if(more STREQUAL ".")
        set(more "")
      endif()
      set(CATALOG_${program}_${field} "${CATALOG_${program}_${field}}\n${more}")
      set(CATALOG_${program}_${field} "${CATALOG_${program}_${field}}" PARENT_SCOPE)
    else()
      message(FATAL_ERROR "${CATALOG_FILE}: cannot read the line '${line}'")
    endif()
  endforeach()
  set(CATALOG_PROGRAMS ${programs} PARENT_SCOPE)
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

# The texts outside the guides have no Markdown.
function(plain_text text out)
  string(REPLACE "`" "" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# wrap_text(<text> <indent> <out>) : the words in lines of CATALOG_WIDTH
# columns at most, every line but the first behind <indent>.
function(wrap_text text indent out)
  string(REPLACE " " ";" words "${text}")
  set(result "")
  set(line "")
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" length)
    if(line STREQUAL "" OR line STREQUAL indent)
      set(line "${line}${word}")
    elseif(length GREATER CATALOG_WIDTH)
      string(APPEND result "${line}\n")
      set(line "${indent}${word}")
    else()
      set(line "${line} ${word}")
    endif()
  endforeach()
  set(${out} "${result}${line}" PARENT_SCOPE)
endfunction()

# block_text(<text> <column> <out>) : the words wrapped to stand from
# <column> on, every line but the first indented to it.
function(block_text text column out)
  math(EXPR CATALOG_WIDTH "${CATALOG_WIDTH} - ${column}")
  wrap_text("${text}" "" text)
  string(REPEAT " " ${column} indent)
  string(REPLACE "\n" "\n${indent}" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(capitalised text out)
  string(SUBSTRING "${text}" 0 1 first)
  string(SUBSTRING "${text}" 1 -1 rest)
  string(TOUPPER "${first}" first)
  set(${out} "${first}${rest}" PARENT_SCOPE)
endfunction()

# catalog_help(<program> <out>) : what the program writes for --help.
function(catalog_help program out)
  set(kind ${CATALOG_${program}_Kind})
  plain_text("${CATALOG_${program}_Summary}" summary)
  capitalised("${summary}." summary)
  wrap_text("${summary}" "" summary)
  wrap_text("Reads: ${CATALOG_${program}_Reads}" "  " reads)
  wrap_text("Writes: ${CATALOG_WRITES_${kind}}" "  " writes)
  string(STRIP "${CATALOG_EXIT_${kind}} ${CATALOG_${program}_Exit}" exit)
  wrap_text("Exit codes: ${exit}" "  " exit)
  set(${out} "Usage: ${program} [--help | --version]
${summary}

${reads}
${writes}
${exit}
Any other argument is ignored.
Manual: man console-course-${program}
" PARENT_SCOPE)
endfunction()

# catalog_about_source(<program> <out>) : a source file to build into the
# program, answering --help and --version before anything else runs.
function(catalog_about_source program out)
  if(NOT DEFINED CATALOG_${program}_Summary)
    message(FATAL_ERROR "${CATALOG_FILE} has no stanza for the program ${program}")
  endif()
  catalog_help(${program} help)
  set(source ${CATALOG_DIR}/about/${program}.cpp)
  file(CONFIGURE OUTPUT ${source} @ONLY CONTENT [==[
// Made from programs/catalog by the build: what @program@ answers to
// --help and --version.
#include "terminal/about.h"
#include "terminal/process.h"

namespace {

// Priority 102 comes before every constructor of the libraries but after
// the system part has taken the arguments: the answer is given before the
// program touches the terminal.
[[gnu::constructor(102)]] void answer_help_or_version() {
    terminal::answer_help_or_version(terminal::program_arguments(), R"about(@help@)about",
                                     "@program@ (console-course) @PROJECT_VERSION@\n");
}

}  // namespace
]==])
  set(${out} ${source} PARENT_SCOPE)
endfunction()

# Text for roff: backslashes escaped, no line taken for a request.
function(roff_text text out)
  plain_text("${text}" text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# manual_error_location(<program path> <out>) : the manual's section on the
# error line's location, for the program at that path.
function(manual_error_location program out)
  string(REPLACE "-" "\\-" program "${program}")
  set(${out} ".SH ERROR LOCATION
The line \\fBRuntime error\\fR \\fINNN\\fR \\fBat\\fR \\fIXXXX\\fB:\\fIYYYY\\fB.\\fR
names the failing statement by its code address in the program file, in two
halves: put together, \\fB0x\\fIXXXXYYYY\\fR is the address that
.BR addr2line (1)
takes, and its last line of answer names the statement (\\fB\\-i\\fR looks
through the real-number operators, which are built into the statement):
.PP
.nf
$ addr2line \\-i \\-e ${program} 0xXXXXYYYY
.fi
.PP
The line tables are in the debug package \\fBconsole\\-course\\-dbgsym\\fR
(found by the program's build id once installed); without it
addr2line answers \\fB??:0\\fR. A program built from the source keeps them.
" PARENT_SCOPE)
endfunction()

function(catalog_manual program)
  set(kind ${CATALOG_${program}_Kind})
  string(TOUPPER "CONSOLE-COURSE-${program}" title)
  roff_text("${CATALOG_${program}_Summary}" summary)
  capitalised("${summary}" description)
  roff_text("${CATALOG_${program}_Reads}" reads)
  roff_text("${CATALOG_WRITES_${kind}}" writes)
  string(STRIP "${CATALOG_EXIT_${kind}} ${CATALOG_${program}_Exit}" exit)
  roff_text("${exit}" exit)
  roff_text("${CATALOG_${program}_Example}" example)
  set(location "")
  if(NOT kind STREQUAL "own")
    manual_error_location(/usr/lib/console-course/bin/${program} location)
  endif()
  file(WRITE ${CATALOG_DIR}/man/console-course-${program}.1
".TH ${title} 1 \"\" \"console-course ${PROJECT_VERSION}\" \"Console course\"
.SH NAME
console\\-course\\-${program} \\- ${summary}
.SH SYNOPSIS
.B console\\-course ${program}
.RB [ \\-\\-help | \\-\\-version ]
.SH DESCRIPTION
${description}.
.PP
Any argument but \\fB\\-\\-help\\fR (a short usage) and \\fB\\-\\-version\\fR is ignored.
.SH INPUT
${reads}
.SH OUTPUT
${writes}
.SH EXAMPLE
.nf
$ ${example}
.fi
.SH EXIT STATUS
${exit}
${location}.SH SEE ALSO
.BR console\\-course (1),
.BR addr2line (1),
.BR iconv (1)
")
endfunction()

# json_string(<text> <out>) : the text as a JSON string, quotes included.
function(json_string text out)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "\n" "\\n" text "${text}")
  string(REPLACE "\t" "\\t" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

# catalog_json() : the catalog for the tools that read it at run time (the
# web page, the checker): each stanza's fields as written, keyed in lower
# case, with what its kind shares ("writes", "exit_codes") and its source
# files ("sources", relative to the tree's root, the shared steps it
# includes among them).
function(catalog_json)
  set(programs "[]")
  set(index 0)
  foreach(program IN LISTS CATALOG_PROGRAMS)
    set(kind ${CATALOG_${program}_Kind})
    set(entry "{}")
    foreach(field IN LISTS CATALOG_${program}_FIELDS)
      string(TOLOWER ${field} key)
      json_string("${CATALOG_${program}_${field}}" value)
      string(JSON entry SET "${entry}" ${key} "${value}")
    endforeach()
    json_string("${CATALOG_WRITES_${kind}}" writes)
    string(JSON entry SET "${entry}" writes "${writes}")
    string(STRIP "${CATALOG_EXIT_${kind}} ${CATALOG_${program}_Exit}" exit)
    json_string("${exit}" exit)
    string(JSON entry SET "${entry}" exit_codes "${exit}")
    get_property(sources GLOBAL PROPERTY CATALOG_SOURCES_${program})
    set(list "[]")
    set(at 0)
    foreach(source IN LISTS sources)
      json_string("${source}" source)
      string(JSON list SET "${list}" ${at} "${source}")
      math(EXPR at "${at} + 1")
    endforeach()
    string(JSON entry SET "${entry}" sources "${list}")
    string(JSON programs SET "${programs}" ${index} "${entry}")
    math(EXPR index "${index} + 1")
  endforeach()
  json_string("${PROJECT_VERSION}" version)
  set(json "{}")
  string(JSON json SET "${json}" version "${version}")
  string(JSON json SET "${json}" programs "${programs}")
  file(WRITE ${CATALOG_DIR}/catalog.json "${json}\n")
endfunction()

# catalog_sources(<program> <sources>...) : notes the program's files for
# catalog_json, with the headers of programs/ they include, followed to
# the end.
function(catalog_sources program)
  set(found "")
  set(pending "")
  foreach(source IN LISTS ARGN)
    get_filename_component(source ${source} ABSOLUTE)
    list(APPEND pending ${source})
  endforeach()
  while(pending)
    list(POP_FRONT pending source)
    if(source IN_LIST found OR NOT EXISTS ${source})
      continue()
    endif()
    list(APPEND found ${source})
    file(STRINGS ${source} includes REGEX "^#include \"programs/")
    foreach(include IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "${PROJECT_SOURCE_DIR}/\\1" include "${include}")
      list(APPEND pending ${include})
    endforeach()
  endwhile()
  set(relative "")
  foreach(source IN LISTS found)
    file(RELATIVE_PATH source ${PROJECT_SOURCE_DIR} ${source})
    list(APPEND relative ${source})
  endforeach()
  set_property(GLOBAL PROPERTY CATALOG_SOURCES_${program} ${relative})
endfunction()

# The console-course command, its manual page and the guide's table.
function(catalog_generate)
  set(list "")
  set(table "| program | what it does |\n|---|---|\n")
  set(manual_list "")
  set(names "")
  foreach(program IN LISTS CATALOG_PROGRAMS)
    plain_text("${CATALOG_${program}_Summary}" summary)
    string(LENGTH "${program}" length)
    math(EXPR pad "12 - ${length}")
    string(REPEAT " " ${pad} blanks)
    block_text("${summary}" 14 line)
    string(APPEND list "  ${program}${blanks}${line}\n")
    string(APPEND table "| `${program}` | ${CATALOG_${program}_Summary} |\n")
    roff_text("${CATALOG_${program}_Summary}" summary)
    string(APPEND manual_list ".TP\n.B ${program}\n${summary}\n")
    list(APPEND names ${program})
    catalog_manual(${program})
  endforeach()
  string(REPLACE ";" "|" names "${names}")
  list(LENGTH CATALOG_PROGRAMS count)
  manual_error_location(/usr/lib/console-course/bin/PROGRAM location)
  file(WRITE ${CATALOG_DIR}/programs-table.md "${table}")
  file(CONFIGURE OUTPUT ${CATALOG_DIR}/console-course @ONLY CONTENT [[
#!/bin/sh
# console-course PROGRAM [ARGUMENT...] : runs one of the console course's
# programs, which stand in a directory of their own.
set -e
programs=$(dirname "$(readlink -f "$0")")/../lib/console-course/bin
[ $# -gt 0 ] || set -- --help
case $1 in
  --help)
    cat <<'EOF'
Usage: console-course PROGRAM [ARGUMENT...]
       console-course check [OPTIONS] NAME PROGRAM...
Runs one of the @count@ programs of the console course, exercises of an
introductory programming course that read a few values and print a result
in Russian, in code page 866 on a pipe or a file (read it with
iconv -f cp866 -t utf-8). PROGRAM --help tells what one of them reads.
console-course check holds a program of your own against one of them.

Programs:
@list@
Manual: man console-course, man console-course-PROGRAM
EOF
    exit 0 ;;
  --version)
    echo "console-course @PROJECT_VERSION@"
    exit 0 ;;
  check)
    # console-course check [OPTIONS] NAME PROGRAM... (man console-course-check)
    shift
    share=$(dirname "$(readlink -f "$0")")/../share/console-course
    [ -x "$programs/../console-course-check" ] ||
      { echo "console-course: check was not built (it needs libvterm and nlohmann-json)" >&2; exit 2; }
    exec "$programs/../console-course-check" --course "$programs" --catalog "$share/catalog.json" "$@" ;;
  @names@)
    program=$1
    shift
    exec "$programs/$program" "$@" ;;
  *)
    echo "console-course: no program named '$1' (console-course --help lists them)" >&2
    exit 2 ;;
esac
]])
  file(CHMOD ${CATALOG_DIR}/console-course PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
       GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  file(WRITE ${CATALOG_DIR}/man/console-course.1
".TH CONSOLE-COURSE 1 \"\" \"console-course ${PROJECT_VERSION}\" \"Console course\"
.SH NAME
console\\-course \\- run a program of the console course
.SH SYNOPSIS
.B console\\-course
.RI [ program \" \" [ argument ...]]
.br
.B console\\-course
.RB [ \\-\\-help | \\-\\-version ]
.br
.B console\\-course check
.RI [ options ] \" name program\" ...
.SH DESCRIPTION
The console course is a set of ${count} small programs, each an exercise
of an introductory programming course: each asks for one to three values,
computes one result and prints it in Russian, and as a rule ends with the
closing line \"Программадан шыгу ушiн Enter бас\" (press Enter to leave the
program) and a wait for Enter.
.PP
\\fBconsole\\-course\\fR \\fIprogram\\fR runs that program with the arguments
behind it, and ends with its exit code. Without a program, or with
\\fB\\-\\-help\\fR, it lists the programs.
\\fBconsole\\-course check\\fR holds a program of one's own against one of
them (see
.BR console\\-course\\-check (1)).
.PP
On a pipe or a file the programs read and write code page 866 with CR LF
line ends, on a terminal UTF-8. To read piped output:
.PP
.nf
$ printf '305\\en\\en' | console\\-course digits | iconv \\-f cp866 \\-t utf\\-8 | less
.fi
.SH PROGRAMS
${manual_list}.SH EXIT STATUS
The exit code of the program run. 0 after \\fB\\-\\-help\\fR and
\\fB\\-\\-version\\fR, 2 for an unknown program.
${location}.SH SEE ALSO
Each program's own page, such as
.BR console\\-course\\-digits (1),
and
.BR console\\-course\\-check (1).
")
  catalog_json()
  if(CONSOLE_COURSE_INSTALL)
    install(PROGRAMS ${CATALOG_DIR}/console-course DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(DIRECTORY ${CATALOG_DIR}/man/ DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endfunction()

read_catalog()
