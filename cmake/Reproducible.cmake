# The same program from the same source wherever it is built: the source and
# build folders' names are mapped out of everything the compiler writes
# (__FILE__ in Qt's and our macros, debug information), so two checkouts in
# different folders give the same bytes. The build folder is given last, so
# that it wins where it lies inside the source folder.
add_compile_options(
  "-ffile-prefix-map=${CMAKE_SOURCE_DIR}=."
  "-ffile-prefix-map=${CMAKE_BINARY_DIR}=.")
