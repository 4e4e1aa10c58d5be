# Run by CPack on its staging tree before it packs the ZIP, the installer and the MSI
# (CPACK_PRE_BUILD_SCRIPTS): every file and folder gets the commit's time,
# which the ZIP records and the installer sets on the installed files, and
# every program and DLL gets it in its PE header, which strip writes anew
# (the DLLs were stripped at build time, with the time of the build).
# SOURCE_DATE_EPOCH and TZ come from Zeitstempel.cmake, read first.
file(GLOB_RECURSE binaere "${CPACK_TEMPORARY_DIRECTORY}/*.exe" "${CPACK_TEMPORARY_DIRECTORY}/*.dll")
foreach(datei IN LISTS binaere)
  execute_process(COMMAND "${CPACK_PROMILLE_STRIP}" --strip-unneeded "${datei}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
execute_process(COMMAND find "${CPACK_TEMPORARY_DIRECTORY}" -exec touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" {} +
                COMMAND_ERROR_IS_FATAL ANY)
