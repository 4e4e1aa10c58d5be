# CPack's External generator runs this on its staging tree, the same files
# the ZIP holds: it writes promille.wxs from packaging/promille.wxs.in, one
# component per file, and builds promille-<version>-win64.msi with wixl.
# wixl takes no absolute paths: every source is named relative to the folder
# it runs in, the one that holds promille.wxs.
file(GLOB_RECURSE dateien LIST_DIRECTORIES false RELATIVE "${CPACK_TEMPORARY_DIRECTORY}"
     "${CPACK_TEMPORARY_DIRECTORY}/*")
file(RELATIVE_PATH STUFE "${CPACK_TOPLEVEL_DIRECTORY}" "${CPACK_TEMPORARY_DIRECTORY}")
file(COPY_FILE "${CPACK_PROMILLE_ICON}" "${CPACK_TOPLEVEL_DIRECTORY}/promille.ico")
list(REMOVE_ITEM dateien promille.exe AlkoholSorten.txt)

# Identifiers from the path: letters, digits and "_" only.
function(kennung art pfad ergebnis)
  string(MAKE_C_IDENTIFIER "${pfad}" k)
  set(${ergebnis} "${art}_${k}" PARENT_SCOPE)
endfunction()

# The folders as nested <Directory> elements, each with its files.
set(KOMPONENTEN "")
set(VERWEISE "")
set(offen "")
set(einrueckung "          ")
foreach(datei IN LISTS dateien)
  get_filename_component(ordner "${datei}" DIRECTORY)
  get_filename_component(name "${datei}" NAME)
  if(NOT ordner STREQUAL offen)
    if(offen)
      string(APPEND KOMPONENTEN "${einrueckung}</Directory>\n")
    endif()
    if(ordner)
      if(ordner MATCHES "/")
        message(FATAL_ERROR "Msi.cmake: only one level of folders is handled: ${datei}")
      endif()
      kennung(d "${ordner}" d)
      string(APPEND KOMPONENTEN "${einrueckung}<Directory Id=\"${d}\" Name=\"${ordner}\">\n")
    endif()
    set(offen "${ordner}")
  endif()
  kennung(f "${datei}" k)
  string(APPEND KOMPONENTEN "${einrueckung}<Component Id=\"${k}\" Guid=\"*\" Win64=\"yes\">"
         "<File Id=\"${k}\" Source=\"${STUFE}/${datei}\" KeyPath=\"yes\"/></Component>\n")
  string(APPEND VERWEISE "      <ComponentRef Id=\"${k}\"/>\n")
endforeach()
if(offen)
  string(APPEND KOMPONENTEN "${einrueckung}</Directory>\n")
endif()

# The product code follows from the version, so that one version is one
# product; the package code from the files, so that the same files give the
# same code.
string(UUID PRODUKTCODE NAMESPACE "${CPACK_PROMILLE_MSI_UPGRADECODE}"
       NAME "Promilleberechnung ${CPACK_PACKAGE_VERSION}" TYPE SHA1 UPPER)
set(summen "")
foreach(datei IN LISTS dateien ITEMS promille.exe AlkoholSorten.txt)
  file(SHA256 "${CPACK_TEMPORARY_DIRECTORY}/${datei}" summe)
  string(APPEND summen "${datei} ${summe}\n")
endforeach()
string(UUID PAKETCODE NAMESPACE "${CPACK_PROMILLE_MSI_UPGRADECODE}" NAME "${summen}" TYPE SHA1 UPPER)

set(wxs "${CPACK_TOPLEVEL_DIRECTORY}/promille.wxs")
set(msi "${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.msi")
configure_file("${CPACK_PROMILLE_MSI_VORLAGE}" "${wxs}" @ONLY)
file(REMOVE "${msi}")
# wixl 0.101 knows no SOURCE_DATE_EPOCH: it stamps the package's summary
# with the clock and gives it a random package code whatever the source
# says. faketime stops its clock (and msibuild's) at the commit's time, and
# msibuild puts the package code from the files back.
string(TIMESTAMP commitzeit "%Y-%m-%d %H:%M:%S" UTC)
set(uhr "${CMAKE_COMMAND}" -E env TZ=UTC "${CPACK_PROMILLE_FAKETIME}" "${commitzeit}")
execute_process(COMMAND ${uhr} "${CPACK_PROMILLE_WIXL}" -a x64 -o "${msi}" "${wxs}"
                WORKING_DIRECTORY "${CPACK_TOPLEVEL_DIRECTORY}" COMMAND_ERROR_IS_FATAL ANY)
# One change of the built package's tables, with the clock stopped too.
function(msibuild_abfrage sql)
  execute_process(COMMAND ${uhr} "${CPACK_PROMILLE_MSIBUILD}" "${msi}" -q "${sql}" COMMAND_ERROR_IS_FATAL ANY)
endfunction()
# What wixl 0.101 leaves out: the catalogue never overwritten and kept on
# removal (msidbComponentAttributes64bit 256 + NeverOverwrite 128 +
# Permanent 16), and the program's lock file removed with it (InstallMode 2:
# on removal).
msibuild_abfrage("UPDATE Component SET Attributes = 400 WHERE Component = 'Katalog'")
msibuild_abfrage("INSERT INTO RemoveFile (FileKey, Component_, FileName, DirProperty, InstallMode) VALUES ('Sperre', 'promille.exe', 'AlkoholSorten.txt.lock', 'INSTALLDIR', 2)")
# What wixl 0.101 cannot say: the search for setup.exe's uninstaller in the
# folder its entry names, and the uninstaller removed after it ran in place,
# with its folder if that is empty then (InstallMode 1: on install); a row
# whose folder property is empty is skipped.
msibuild_abfrage("INSERT INTO Signature (Signature, FileName) VALUES ('NsisDeinst', '${CPACK_NSIS_UNINSTALL_NAME}.exe')")
msibuild_abfrage("INSERT INTO RemoveFile (FileKey, Component_, FileName, DirProperty, InstallMode) VALUES ('NsisDeinst', 'promille.exe', '${CPACK_NSIS_UNINSTALL_NAME}.exe', 'NSISORDNER', 1)")
msibuild_abfrage("INSERT INTO RemoveFile (FileKey, Component_, DirProperty, InstallMode) VALUES ('NsisOrdner', 'promille.exe', 'NSISORDNER', 1)")
# Windows Installer's message when setup.exe's uninstaller fails (1722, the
# only program the MSI runs), in German, on screen and in the log (/l*v).
msibuild_abfrage("INSERT INTO Error (Error, Message) VALUES (1722, '${CPACK_PROMILLE_MSI_FEHLER_1722}')")
# The summary's language is the package's, German.
execute_process(COMMAND ${uhr} "${CPACK_PROMILLE_MSIBUILD}" "${msi}"
  -s "${CPACK_NSIS_DISPLAY_NAME} ${CPACK_PACKAGE_VERSION}" "${CPACK_NSIS_DISPLAY_NAME}" "x64;1031"
  "{${PAKETCODE}}"
  COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_EXTERNAL_BUILT_PACKAGES "${msi}")
