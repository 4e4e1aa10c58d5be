# The commit's time for every time stamp, TZ UTC (cmake/Reproducible.cmake).
include(${CPACK_PROMILLE_ZEITSTEMPEL})
# Per generator: the installer gets a name of its own.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "promille-${CPACK_PACKAGE_VERSION}-setup")
endif()
