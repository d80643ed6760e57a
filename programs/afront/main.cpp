// Letter a to the front: every Latin "a" of a line first, the rest in order.
#include "console/console.h"

using namespace console;

String line;
String result;
Integer i;

int main() {
    write_text("введите строку"_cp);
    write_line();
    line = read_string();
    skip_line();
    result = String();
    for (i = 1; i <= static_cast<Integer>(line.length()); ++i) {
        if (line[i] == 'a')
            result = String(line[i]) + result;
        else
            result = result + String(line[i]);
    }
    write_text(result);
    write_line();
    closing_prompt();
    end_program();
}
