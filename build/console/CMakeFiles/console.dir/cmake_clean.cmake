file(REMOVE_RECURSE
  "CMakeFiles/console.dir/ending.cpp.o"
  "CMakeFiles/console.dir/ending.cpp.o.d"
  "CMakeFiles/console.dir/input.cpp.o"
  "CMakeFiles/console.dir/input.cpp.o.d"
  "CMakeFiles/console.dir/location.cpp.o"
  "CMakeFiles/console.dir/location.cpp.o.d"
  "CMakeFiles/console.dir/output.cpp.o"
  "CMakeFiles/console.dir/output.cpp.o.d"
  "CMakeFiles/console.dir/streams.cpp.o"
  "CMakeFiles/console.dir/streams.cpp.o.d"
  "libconsole.a"
  "libconsole.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/console.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
