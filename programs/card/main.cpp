// Business card: four fixed lines, the telephone numbers in the default real form.
#include "console/console.h"

using namespace console;

String name;
String address;
String speciality;
// Real because a six-digit number exceeds the Integer limit of 32767: cut to 16 bits, 233223 would
// become -28921.
Real48 home_phone;
Real48 work_phone;

int main() {
    name = "Савва Ломов"_cp;
    // The trailing blank is stored and written too.
    address = "г.Тихоречь "_cp;
    speciality = "программист"_cp;
    home_phone = 233223.0_r;
    work_phone = 544545.0_r;
    write_text("фамилия- "_cp);
    write_text(name);
    write_line();
    write_text("специальность-"_cp);
    write_text(speciality);
    write_line();
    write_text("дом. Тел-"_cp);
    write_real(home_phone);
    write_text(" | раб. Тел-"_cp);
    write_real(work_phone);
    write_line();
    write_text("адрес-"_cp);
    write_text(address);
    write_line();
    // The address line has already ended, so this leaves an empty line before the prompt.
    write_line();
    closing_prompt();
    end_program();
}
