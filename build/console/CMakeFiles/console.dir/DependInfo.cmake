
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/console/ending.cpp" "console/CMakeFiles/console.dir/ending.cpp.o" "gcc" "console/CMakeFiles/console.dir/ending.cpp.o.d"
  "/work/main/console/input.cpp" "console/CMakeFiles/console.dir/input.cpp.o" "gcc" "console/CMakeFiles/console.dir/input.cpp.o.d"
  "/work/main/console/location.cpp" "console/CMakeFiles/console.dir/location.cpp.o" "gcc" "console/CMakeFiles/console.dir/location.cpp.o.d"
  "/work/main/console/output.cpp" "console/CMakeFiles/console.dir/output.cpp.o" "gcc" "console/CMakeFiles/console.dir/output.cpp.o.d"
  "/work/main/console/streams.cpp" "console/CMakeFiles/console.dir/streams.cpp.o" "gcc" "console/CMakeFiles/console.dir/streams.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/build/terminal/CMakeFiles/terminal.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
