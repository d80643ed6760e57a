// catalog-generator: every text the build makes of programs/catalog and of
// the teacher's guide's chapter "Writing an exercise", read once and written where
// the build wants them.
//   catalog-generator cmake CATALOG OUT
//       checks the catalog and writes, as CMake, its programs and what
//       their kinds link
//   catalog-generator texts CATALOG SOURCES VERSION CHANGELOG ROOT DIR
//       writes DIR/about/NAME.cpp, DIR/man/*.1, DIR/console-course,
//       DIR/programs-table.md and DIR/catalog.json
//   catalog-generator exercise GUIDE VERSION CHANGELOG OUT
//       writes the manual page console-course-exercise(7)
// A file made of the catalog whose text is already what it would get is left
// as it is, so that nothing made from it is built again (a stamp file tells
// the build that the texts are up to date).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "catalog_file.h"
#include "catalog_json.h"
#include "changelog.h"
#include "kinds.h"
#include "manuals.h"
#include "markdown.h"
#include "program_texts.h"
#include "sources.h"

namespace fs = std::filesystem;
using namespace generator;

namespace {

// Unless `always`, a file that already holds the text keeps its time.
void write_file(const fs::path& path, const std::string& text, bool always = false) {
    std::ifstream old(path, std::ios::binary);
    if (old && !always) {
        std::ostringstream content;
        content << old.rdbuf();
        if (content.str() == text) return;
    }
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) throw std::runtime_error(path.string() + ": cannot be written");
}

void write_cmake(const std::vector<Stanza>& stanzas, const fs::path& out) {
    std::string names;
    std::string text = "# Made from programs/catalog by catalog-generator.\n";
    for (const auto& stanza : stanzas) {
        const Kind& kind = *find_kind(stanza["Kind"]);
        names += " " + stanza.program();
        text += "set(CATALOG_" + stanza.program() + "_Kind " + kind.name + ")\n";
        std::string libraries;
        for (const auto& library : kind.libraries) libraries += " " + library;
        text += "set(CATALOG_" + stanza.program() + "_LIBRARIES" + libraries + ")\n";
    }
    write_file(out, text + "set(CATALOG_PROGRAMS" + names + ")\n");
}

void write_texts(char** arguments) {
    const auto stanzas = read_catalog(arguments[0]);
    const SourceLists sources = read_source_lists(arguments[1], arguments[4]);
    const ManualHeader header{arguments[2], release_date(arguments[3])};
    const fs::path dir = arguments[5];
    for (const auto& stanza : stanzas) {
        write_file(dir / "about" / (stanza.program() + ".cpp"), about_source(stanza, header.version));
        write_file(dir / "man" / ("console-course-" + stanza.program() + ".1"), program_manual(stanza, header));
    }
    write_file(dir / "man" / "console-course.1", command_manual(stanzas, header));
    write_file(dir / "console-course", course_command(stanzas, header.version));
    fs::permissions(dir / "console-course", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                 fs::perms::others_read | fs::perms::others_exec);
    write_file(dir / "programs-table.md", programs_table(stanzas));
    write_file(dir / "catalog.json", catalog_json(stanzas, sources, header.version));
}

void write_exercise_manual(char** arguments) {
    const ManualHeader header{arguments[1], release_date(arguments[2])};
    write_file(arguments[3], title_line("CONSOLE-COURSE-EXERCISE", 7, header) +
                                 ".nh\n"
                                 ".SH NAME\n"
                                 "console\\-course\\-exercise \\- writing an exercise of the console course\n"
                                 ".SH DESCRIPTION\n" +
                                 markdown_roff(guide_chapter(arguments[0], "Writing an exercise")) +
                                 ".SH SEE ALSO\n"
                                 ".BR console\\-course (1),\n"
                                 ".BR addr2line (1),\n"
                                 ".BR iconv (1)\n",
               true);  // the build's only record that it is up to date
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    try {
        if (mode == "cmake" && argc == 4) {
            write_cmake(read_catalog(argv[2]), argv[3]);
        } else if (mode == "texts" && argc == 8) {
            write_texts(argv + 2);
        } else if (mode == "exercise" && argc == 6) {
            write_exercise_manual(argv + 2);
        } else {
            std::cerr << "usage: catalog-generator cmake CATALOG OUT\n"
                         "       catalog-generator texts CATALOG SOURCES VERSION CHANGELOG ROOT DIR\n"
                         "       catalog-generator exercise GUIDE VERSION CHANGELOG OUT\n";
            return 2;
        }
    } catch (const std::exception& error) {
        std::cerr << "catalog-generator: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
