/*
 * Builds whole manual pages as roff text: fixed macros and wording in string literals, with
 * catalog fields set in between. Catalog text goes through the helpers of text.h, which escape,
 * wrap and guard it, while the literals already carry their own roff escapes. Both pages open with
 * title_line and can carry error_location; nothing is written to disk here, the caller gets the
 * page as a string.
 */
#include "manuals.h"

#include "kinds.h"
#include "text.h"

namespace generator {
namespace {

// Where a program stands once installed.
const std::string installed_programs = "/usr/lib/console-course/bin/";

// The section on the error line's location, for the program at that path.
std::string error_location(const std::string& program) {
    // Only the hyphens of the path are escaped, as in /usr/lib/console\-course/bin/digits, so that
    // the printed command holds real minus signs that can be copied.
    return R"(.SH ERROR LOCATION
The line \fBRuntime error\fR \fINNN\fR \fBat\fR \fIXXXX\fB:\fIYYYY\fB.\fR
names the failing statement by its code address in the program file, in two
halves: put together, \fB0x\fIXXXXYYYY\fR is the address that
.BR addr2line (1)
takes, and its last line of answer names the statement (\fB\-i\fR looks
through the real-number operators, which are built into the statement):
.PP
.nf
$ addr2line \-i \-e )" + replace_all(program, "-", "\\-") + R"( 0xXXXXYYYY
.fi
.PP
The line tables are in the debug package \fBconsole\-course\-dbgsym\fR
(found by the program's build id once installed); without it
addr2line answers \fB??:0\fR. A program built from the source keeps them.
)";
}

}  // namespace

// The date, version and course name are quoted because roff splits macro arguments at spaces;
// unquoted, "console-course" and the version would become two arguments.
std::string title_line(const std::string& title, int section, const ManualHeader& header) {
    return ".TH " + title + " " + std::to_string(section) + " \"" + header.date + "\" \"console-course " +
           header.version + "\" \"Console course\"\n";
}

std::string program_manual(const Stanza& stanza, const ManualHeader& header) {
    // The stanza's Kind must be in the table of kinds, since the result of find_kind is used at
    // once.
    const Kind& kind = *find_kind(stanza["Kind"]);
    const std::string& program = stanza.program();
    // Escaped once and used twice, after the name and, capitalised with a full stop, as the
    // description; escaping it again would turn \- into \e\-, which prints a backslash.
    const std::string summary = roff_escaped(plain(stanza["Summary"]));
    // The example is escaped and guarded but not wrapped: .nf keeps line breaks, and a wrapped
    // command would show as two lines.
    return title_line(upper("CONSOLE-COURSE-" + program), 1, header) +
           ".SH NAME\n" +
           roff_filled("console\\-course\\-" + program + " \\- " + summary) + "\n"
           ".SH SYNOPSIS\n"
           ".B console\\-course " + program + "\n"
           ".RB [ \\-\\-help | \\-\\-version ]\n"
           ".SH DESCRIPTION\n" +
           roff_filled(capitalised(summary) + ".") + "\n"
           ".PP\n"
           "Any argument but \\fB\\-\\-help\\fR (a short usage) and \\fB\\-\\-version\\fR\n"
           "is ignored.\n"
           ".SH INPUT\n" +
           roff_text(stanza["Reads"]) + "\n"
           ".SH OUTPUT\n" +
           roff_text(kind.writes) + "\n"
           ".SH EXAMPLE\n"
           ".nf\n"
           "$ " + roff_guarded(roff_escaped(plain(stanza["Example"]))) + "\n"
           ".fi\n"
           ".SH EXIT STATUS\n" +
           roff_text(exit_codes(kind, stanza.find("Exit"))) + "\n" +
           (kind.stops_with_run_time_errors ? error_location(installed_programs + program) : "") +
           ".SH SEE ALSO\n"
           ".BR console\\-course (1),\n"
           ".BR addr2line (1),\n"
           ".BR iconv (1)\n";
}

std::string command_manual(const std::vector<Stanza>& stanzas, const ManualHeader& header) {
    std::string programs;
    for (const auto& stanza : stanzas)
        programs += ".TP\n.B " + stanza.program() + "\n" + roff_text(stanza["Summary"]) + "\n";
    // In the raw string the backslashes are roff's: \en prints as \n, so the printf example shows
    // 305\n\n. The number of programs comes from the stanzas, and PROGRAM stands in the path where
    // a program's own page has its name.
    return title_line("CONSOLE-COURSE", 1, header) + R"(.SH NAME
console\-course \- run a program of the console course
.SH SYNOPSIS
.B console\-course
.RI [ program " " [ argument ...]]
.br
.B console\-course
.RB [ \-\-help | \-\-version ]
.br
.B console\-course check
.RI [ options ] " name program" ...
.SH DESCRIPTION
The console course is a set of )" + std::to_string(stanzas.size()) + R"( small programs, each an exercise
of an introductory programming course: each asks for one to three values,
computes one result and prints it in Russian, and as a rule ends with the
closing line
"Программадан шыгу ушiн Enter бас"
(press Enter to leave the program) and a wait for Enter.
.PP
\fBconsole\-course\fR \fIprogram\fR runs that program with the arguments
behind it, and ends with its exit code. Without a program, or with
\fB\-\-help\fR, it lists the programs.
\fBconsole\-course check\fR holds a program of one's own against one of
them (see
.BR console\-course\-check (1)).
.PP
On a pipe or a file the programs read and write code page 866 with CR LF
line ends, on a terminal UTF-8. To read piped output:
.PP
.nf
$ printf '305\en\en' | console\-course digits | iconv \-f cp866 \-t utf\-8 | less
.fi
.SH PROGRAMS
)" + programs + R"(.SH EXIT STATUS
The exit code of the program run. 0 after \fB\-\-help\fR and
\fB\-\-version\fR, 2 for an unknown program.
)" + error_location(installed_programs + "PROGRAM") + R"(.SH SEE ALSO
Each program's own page, such as
.BR console\-course\-digits (1),
and
.BR console\-course\-check (1).
)";
}

}  // namespace generator
