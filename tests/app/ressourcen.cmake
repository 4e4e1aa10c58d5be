# What Windows reads from promille.exe beside its code: the manifest as the
# resource of type RT_MANIFEST (24) and id 1, which Windows reads at start,
# and the version resource (type 16) that Explorer shows under Details.
# Run with -DPROGRAMM=<promille.exe> -DOBJDUMP=<objdump for the target>
# -DVERSION=<the project's version>.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAMM} OUTPUT_VARIABLE kopf RESULT_VARIABLE fehler)
if(fehler)
  message(FATAL_ERROR "${OBJDUMP} -p ${PROGRAMM}: ${fehler}")
endif()
# Each type once in the type table: a second manifest (a toolchain's default
# one) would stand beside it.
foreach(art 0x000010 0x000018)
  string(REGEX MATCHALL "\n0[0-9a-f][0-9a-f]   Entry: ID: ${art}" treffer "${kopf}")
  list(LENGTH treffer anzahl)
  if(NOT anzahl EQUAL 1)
    message(FATAL_ERROR "Ressourcentyp ${art} ${anzahl}-mal statt einmal in ${PROGRAMM}")
  endif()
endforeach()

file(STRINGS ${PROGRAMM} manifest REGEX "requestedExecutionLevel|dpiAware|supportedOS")
# Each value of the version resource follows its key.
file(STRINGS ${PROGRAMM} version ENCODING UTF-16LE)
foreach(erwartet
    "level=\"asInvoker\"" ">PerMonitorV2<" ">true/pm<" "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
    "FileDescription;Promilleberechnung;" "OriginalFilename;promille.exe;"
    "CompanyName;Promilleberechnung maintainers;"
    "LegalCopyright;Copyright (C) 2026 Promilleberechnung maintainers, GPL-3.0-or-later;"
    "FileVersion;${VERSION};" "ProductVersion;${VERSION};")
  string(FIND "${manifest};${version}" "${erwartet}" stelle)
  if(stelle LESS 0)
    message(FATAL_ERROR "${PROGRAMM} ohne ${erwartet}")
  endif()
endforeach()
message(STATUS "Manifest und Versionsressource ${VERSION} in ${PROGRAMM}")
