file(REMOVE_RECURSE
  "CMakeFiles/terminal.dir/cp866.cpp.o"
  "CMakeFiles/terminal.dir/cp866.cpp.o.d"
  "CMakeFiles/terminal.dir/handles.cpp.o"
  "CMakeFiles/terminal.dir/handles.cpp.o.d"
  "CMakeFiles/terminal.dir/interrupt.cpp.o"
  "CMakeFiles/terminal.dir/interrupt.cpp.o.d"
  "libterminal.a"
  "libterminal.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/terminal.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
