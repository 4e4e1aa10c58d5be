# The same program from the same source wherever it is built: the source and
# build folders' names are mapped out of everything the compiler writes
# (__FILE__ in Qt's and our macros, debug information), so two checkouts in
# different folders give the same bytes. The build folder is given last, so
# that it wins where it lies inside the source folder.
add_compile_options(
  "-ffile-prefix-map=${CMAKE_SOURCE_DIR}=."
  "-ffile-prefix-map=${CMAKE_BINARY_DIR}=.")

# What cpack reads first, on every system: the commit's time for every time
# stamp in the packages (packaging/Zeitstempel.cmake.in).
find_package(Git QUIET)
if(NOT GIT_EXECUTABLE)
  set(GIT_EXECUTABLE git)
endif()
configure_file(${CMAKE_SOURCE_DIR}/packaging/Zeitstempel.cmake.in
               ${CMAKE_BINARY_DIR}/Zeitstempel.cmake @ONLY)
set(PROMILLE_ZEITSTEMPEL ${CMAKE_BINARY_DIR}/Zeitstempel.cmake)
