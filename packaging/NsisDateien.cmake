# Run by CPack on its staging tree before it packs (CPACK_PRE_BUILD_SCRIPTS):
# for the NSIS installer, the commands that install and remove each file,
# from the same tree the ZIP holds, and the wizard's picture. The catalogue is left out of both lists:
# the installer's template decides whether it is written or removed.
if(NOT CPACK_GENERATOR STREQUAL "NSIS")
  return()
endif()
file(GLOB_RECURSE dateien LIST_DIRECTORIES false RELATIVE "${CPACK_TEMPORARY_INSTALL_DIRECTORY}"
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
list(REMOVE_ITEM dateien AlkoholSorten.txt)
set(installieren "")
set(loeschen "")
set(ordner_liste "")
set(voriger_ordner "")
foreach(datei IN LISTS dateien)
  get_filename_component(ordner "${datei}" DIRECTORY)
  string(REPLACE "/" "\\" datei "${datei}")
  string(REPLACE "/" "\\" ordner "${ordner}")
  if(NOT ordner STREQUAL voriger_ordner)
    if(ordner)
      string(APPEND installieren "  SetOutPath \"$INSTDIR\\${ordner}\"\n")
      list(APPEND ordner_liste "${ordner}")
    else()
      string(APPEND installieren "  SetOutPath \"$INSTDIR\"\n")
    endif()
    set(voriger_ordner "${ordner}")
  endif()
  string(APPEND installieren "  File \"\${INST_DIR}\\${datei}\"\n")
  string(APPEND loeschen "  Delete \"$INSTDIR\\${datei}\"\n")
endforeach()
# Folders deepest first, each removed only if empty.
list(REMOVE_DUPLICATES ordner_liste)
list(SORT ordner_liste)
list(REVERSE ordner_liste)
foreach(ordner IN LISTS ordner_liste)
  string(APPEND loeschen "  RMDir \"$INSTDIR\\${ordner}\"\n")
endforeach()
set(CPACK_PROMILLE_NSIS_INSTALLIEREN "${installieren}")
set(CPACK_PROMILLE_NSIS_LOESCHEN "${loeschen}")

# The welcome and finish pages' picture at NSIS's size, 164 × 314: the
# icon's 128-pixel frame on the program's light cyan. No profile, no time
# in it; the installer records the file's time, the commit's.
set(bild "${CPACK_TOPLEVEL_DIRECTORY}/assistent.bmp")
execute_process(COMMAND "${CPACK_PROMILLE_CONVERT}" -size 164x314 "xc:rgb(192,255,255)"
  "(" "${CPACK_PROMILLE_ICON}[5]" -background "rgb(192,255,255)" -flatten ")"
  -gravity center -geometry +0-40 -composite -strip -type TrueColor "BMP3:${bild}"
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND touch -d "@$ENV{SOURCE_DATE_EPOCH}" "${bild}" COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_PROMILLE_NSIS_BILD "${bild}")
