# The one place that decides how the default catalogue reaches a program
# directory: copied to ZIEL from QUELLE unless a catalogue is there already,
# which holds the user's own kinds and stays untouched. Run for a build
# (cmake -P, after every link) and for an installation (InstallCatalogue.cmake,
# with DESTDIR in ZIEL). MELDEN set: say what was done, as install steps do.
if(NOT EXISTS "${ZIEL}")
  if(MELDEN)
    message(STATUS "Installing: ${ZIEL}")
  endif()
  # Its mode is the one every installed data file has, not whatever the
  # checkout gave the source (a clone made with umask 002 has 664).
  configure_file("${QUELLE}" "${ZIEL}" COPYONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
elseif(MELDEN)
  message(STATUS "Keeping existing catalogue: ${ZIEL}")
endif()
