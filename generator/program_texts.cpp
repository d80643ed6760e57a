/*
 * Composes three texts from the catalog: a C++ source that answers --help and --version, the shell
 * script that runs the programs, and a Markdown table. Each is returned as a string. Catalog text
 * enters three different syntaxes, so the quoting differs: a raw string literal, a quoted
 * here-document, table cells.
 */
#include "program_texts.h"

#include "kinds.h"
#include "text.h"

namespace generator {
namespace {

// What the program writes for --help.
std::string help(const Stanza& stanza) {
    const Kind& kind = *find_kind(stanza["Kind"]);
    const std::string& program = stanza.program();
    // The indent of two spaces marks only continuation lines: wrapped leaves the first line, with
    // its label, at the margin.
    return "Usage: " + program + " [--help | --version]\n" +
           wrapped(capitalised(plain(stanza["Summary"]) + "."), "") + "\n\n" +
           wrapped("Reads: " + stanza["Reads"], "  ") + "\n" +
           wrapped("Writes: " + kind.writes, "  ") + "\n" +
           wrapped("Exit codes: " + exit_codes(kind, stanza.find("Exit")), "  ") + "\n" +
           "Any other argument is ignored.\n"
           "Manual: man console-course-" + program + "\n";
}

// A raw string literal's delimiter that the text does not hold.
std::string raw_delimiter(const std::string& text) {
    // Text holding )about" would end the literal early, so the delimiter then becomes about_, and
    // grows until the text has no such ending.
    std::string delimiter = "about";
    while (text.find(")" + delimiter + "\"") != std::string::npos) delimiter += "_";
    return delimiter;
}

}  // namespace

std::string about_source(const Stanza& stanza, const std::string& version) {
    const std::string& program = stanza.program();
    const std::string text = help(stanza);
    const std::string delimiter = raw_delimiter(text);
    // The help text needs no escaping inside the raw literal; program and version stand in an
    // ordinary one, so they must hold no quote or backslash.
    return "// Made from programs/catalog by the build: what " + program + " answers to\n"
           "// --help and --version.\n"
           "#include \"terminal/about.h\"\n"
           "#include \"terminal/process.h\"\n"
           "\n"
           "namespace {\n"
           "\n"
           "// Priority 102 comes before every constructor of the libraries but after\n"
           "// the system part has taken the arguments: the answer is given before the\n"
           "// program touches the terminal.\n"
           "[[gnu::constructor(102)]] void answer_help_or_version() {\n"
           "    terminal::answer_help_or_version(terminal::program_arguments(), R\"" + delimiter + "(" + text +
           ")" + delimiter + "\",\n"
           "                                     \"" + program + " (console-course) " + version + "\\n\");\n"
           "}\n"
           "\n"
           "}  // namespace\n";
}

std::string course_command(const std::vector<Stanza>& stanzas, const std::string& version) {
    std::string list;
    std::string names;
    for (const auto& stanza : stanzas) {
        const std::string& program = stanza.program();
        // Two spaces, the name and the padding make 14 columns, the column block indents to:
        // digits, six letters, gets 6 spaces. A name of 12 letters or more gets one space and
        // starts its summary further right.
        const int pad = 12 - static_cast<int>(program.size());
        list += "  " + program + std::string(pad > 0 ? pad : 1, ' ') + block(plain(stanza["Summary"]), 14) + "\n";
        names += (names.empty() ? "" : "|") + program;
    }
    // The names joined by | form one case pattern. The arms above it match first, so a program
    // called check could not be reached. Quoting 'EOF' keeps the shell from expanding anything in
    // the list, and exec makes the program's exit code the command's own.
    return R"sh(#!/bin/sh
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
Runs one of the )sh" + std::to_string(stanzas.size()) + R"sh( programs of the console course, exercises of an
introductory programming course that read a few values and print a result
in Russian, in code page 866 on a pipe or a file (read it with
iconv -f cp866 -t utf-8). PROGRAM --help tells what one of them reads.
console-course check holds a program of your own against one of them.

Programs:
)sh" + list + R"sh(
Manual: man console-course, man console-course-PROGRAM
EOF
    exit 0 ;;
  --version)
    echo "console-course )sh" + version + R"sh("
    exit 0 ;;
  check)
    # console-course check [OPTIONS] NAME PROGRAM... (man console-course-check)
    shift
    share=$(dirname "$(readlink -f "$0")")/../share/console-course
    [ -x "$programs/../console-course-check" ] ||
      { echo "console-course: check was not built (it needs nlohmann-json)" >&2; exit 2; }
    exec "$programs/../console-course-check" --course "$programs" --catalog "$share/catalog.json" "$@" ;;
  )sh" + names + R"sh()
    program=$1
    shift
    exec "$programs/$program" "$@" ;;
  *)
    echo "console-course: no program named '$1' (console-course --help lists them)" >&2
    exit 2 ;;
esac
)sh";
}

std::string programs_table(const std::vector<Stanza>& stanzas) {
    std::string table = "| program | what it does |\n|---|---|\n";
    // The summary keeps its backquotes, which are Markdown's own; a | in it would begin another
    // cell.
    for (const auto& stanza : stanzas) table += "| `" + stanza.program() + "` | " + stanza["Summary"] + " |\n";
    return table;
}

}  // namespace generator
