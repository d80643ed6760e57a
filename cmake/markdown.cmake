# The guides' Markdown (doc/*.md), as far as their chapters use it, for the manual pages
# made from them: paragraphs, **bold** and `code`, links, indented command
# blocks, "### " sections and two-column tables. Lines come as CMake list
# items: the semicolons and square brackets of the text travel as <semi>,
# <open> and <close> until the text is written out.

# readme_chapter(<guide> <heading> <out>) : the lines of "## <heading>" up
# to the next chapter, the heading left out.
function(readme_chapter readme heading out)
  file(READ ${readme} text)
  string(REPLACE ";" "<semi>" text "${text}")
  string(REPLACE "[" "<open>" text "${text}")
  string(REPLACE "]" "<close>" text "${text}")
  string(FIND "${text}" "\n## ${heading}\n" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "${readme} has no chapter '## ${heading}'")
  endif()
  string(LENGTH "\n## ${heading}\n" skip)
  math(EXPR start "${start} + ${skip}")
  string(SUBSTRING "${text}" ${start} -1 text)
  string(FIND "${text}" "\n## " end)
  string(SUBSTRING "${text}" 0 ${end} text)
  string(REPLACE "\n" ";" lines "${text}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# The characters roff would take for its own.
function(roff_escaped text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# roff_line(<markdown> <out>) : one line of running text.
function(roff_line text out)
  roff_escaped("${text}" text)
  string(REGEX REPLACE "\\*\\*([^*]+)\\*\\*" "\\\\fB\\1\\\\fR" text "${text}")
  string(REGEX REPLACE "`([^`]+)`" "\\\\fB\\1\\\\fR" text "${text}")
  string(REGEX REPLACE "<open>([^<]+)<close>\\([^)]*\\)" "\\1" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# markdown_roff(<lines> <out>) : the lines (readme_chapter's) as the body
# of a manual page; each table row a tagged paragraph, its header row left
# out.
function(markdown_roff lines out)
  set(roff "")
  set(block "")  # text, code or table
  foreach(line IN LISTS lines)
    if(line MATCHES "^    (.*)$")
      if(NOT block STREQUAL "code")
        string(APPEND roff ".PP\n.RS 4\n.nf\n")
        set(block code)
      endif()
      roff_escaped("${CMAKE_MATCH_1}" code)
      string(APPEND roff "${code}\n")
      continue()
    elseif(block STREQUAL "code")
      string(APPEND roff ".fi\n.RE\n")
      set(block "")
    endif()
    if(line STREQUAL "")
      set(block "")
    elseif(line MATCHES "^### (.*)$")
      string(TOUPPER "${CMAKE_MATCH_1}" title)
      string(APPEND roff ".SH ${title}\n")
      set(block heading)
    elseif(line MATCHES "^\\|")
      if(NOT block STREQUAL "table")
        set(block table)  # the header row
      elseif(NOT line MATCHES "^\\|-")
        string(REGEX MATCH "^\\| (.*) \\| (.*) \\|$" row "${line}")
        roff_line("${CMAKE_MATCH_1}" name)
        roff_line("${CMAKE_MATCH_2}" meaning)
        string(APPEND roff ".TP\n${name}\n${meaning}\n")
      endif()
    else()
      if(NOT block STREQUAL "text")
        string(APPEND roff ".PP\n")
        set(block text)
      endif()
      roff_line("${line}" text)
      string(APPEND roff "${text}\n")
    endif()
  endforeach()
  if(block STREQUAL "code")
    string(APPEND roff ".fi\n.RE\n")
  endif()
  string(REPLACE "<semi>" ";" roff "${roff}")
  string(REPLACE "<open>" "[" roff "${roff}")
  string(REPLACE "<close>" "]" roff "${roff}")
  set(${out} "${roff}" PARENT_SCOPE)
endfunction()
