# Run by CPack after each package (CPACK_POST_BUILD_SCRIPTS): the ZIP is
# written again by zip from the same staging tree, its entries in sorted
# order (CPack takes them in the order the file system lists them, which
# differs between file systems) and without the extra fields that hold
# owners; its times are the staging tree's, the commit's (WindowsTimes.cmake).
if(NOT CPACK_GENERATOR STREQUAL "ZIP")
  return()
endif()
foreach(paket IN LISTS CPACK_PACKAGE_FILES)
  if(paket MATCHES "\\.zip$")
    file(GLOB_RECURSE eintraege LIST_DIRECTORIES true RELATIVE "${CPACK_TEMPORARY_DIRECTORY}/.."
         "${CPACK_TEMPORARY_DIRECTORY}/*")
    get_filename_component(oben "${CPACK_TEMPORARY_DIRECTORY}" NAME)
    list(APPEND eintraege "${oben}")
    list(SORT eintraege)
    list(JOIN eintraege "\n" liste)
    file(WRITE "${CPACK_TEMPORARY_DIRECTORY}/../zip-liste" "${liste}\n")
    file(REMOVE "${paket}")
    execute_process(COMMAND zip -q -X -@ "${paket}"
                    WORKING_DIRECTORY "${CPACK_TEMPORARY_DIRECTORY}/.."
                    INPUT_FILE "${CPACK_TEMPORARY_DIRECTORY}/../zip-liste" COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
