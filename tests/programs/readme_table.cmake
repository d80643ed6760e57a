# cmake -DGUIDE=doc/student.md -DTABLE=programs-table.md -P readme_table.cmake :
# fails unless the student's guide holds the table made from programs/catalog.
file(READ ${GUIDE} readme)
file(READ ${TABLE} table)
string(FIND "${readme}" "${table}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${GUIDE}'s table of programs differs from the one made from "
                      "programs/catalog: replace it with ${TABLE}")
endif()
