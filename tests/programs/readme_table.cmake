# cmake -DREADME=README.md -DTABLE=programs-table.md -P readme_table.cmake :
# fails unless the README holds the table made from programs/catalog.
file(READ ${README} readme)
file(READ ${TABLE} table)
string(FIND "${readme}" "${table}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "README.md's table of programs differs from the one made from "
                      "programs/catalog: replace it with ${TABLE}")
endif()
