file(REMOVE_RECURSE
  "../../bin/digits"
  "../../bin/digits.pdb"
  "CMakeFiles/digits.dir/main.cpp.o"
  "CMakeFiles/digits.dir/main.cpp.o.d"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/digits.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
