# The Windows packages, made on Linux with the mingw cross build
# (tools/windows.sh): a ZIP with a folder to unpack anywhere and run from
# there, an NSIS installer in German for all users or for one, and an MSI
# for deployment to many machines. All three hold the same files, CPack's
# staging tree: the program, its catalogue, the Qt and C++ runtime DLLs it
# loads, Qt's platform and style plugins and Qt's German texts, every binary
# stripped.
# Included from the top-level CMakeLists.txt for WIN32 builds only; the
# Debian package's settings are in packaging/CMakeLists.txt.

# The DLLs the program loads at start-up, stripped into the build folder
# (the unstripped C++ runtime alone is 23 MB). What Windows brings itself
# (kernel32, user32, …) is not among them.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE promille_libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libgcc_s_seh-1.dll
                OUTPUT_VARIABLE promille_libgcc OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
                OUTPUT_VARIABLE promille_winpthread OUTPUT_STRIP_TRAILING_WHITESPACE)
set(promille_laufzeit_ordner ${CMAKE_BINARY_DIR}/laufzeit)
set(promille_laufzeit)
# Each entry: the file, its name, and the folder beside promille.exe it
# belongs in.
foreach(eintrag
    "$<TARGET_FILE:Qt6::Core>|Qt6Core.dll|."
    "$<TARGET_FILE:Qt6::Gui>|Qt6Gui.dll|."
    "$<TARGET_FILE:Qt6::Widgets>|Qt6Widgets.dll|."
    "${promille_libstdcxx}|libstdc++-6.dll|."
    "${promille_libgcc}|libgcc_s_seh-1.dll|."
    "${promille_winpthread}|libwinpthread-1.dll|."
    "$<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>|qwindows.dll|platforms"
    "$<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>|qwindowsvistastyle.dll|styles")
  string(REPLACE "|" ";" eintrag "${eintrag}")
  list(GET eintrag 0 quelle)
  list(GET eintrag 1 name)
  list(GET eintrag 2 ordner)
  set(ziel ${promille_laufzeit_ordner}/${ordner}/${name})
  add_custom_command(OUTPUT ${ziel}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${promille_laufzeit_ordner}/${ordner}
    COMMAND ${CMAKE_STRIP} --strip-unneeded -o ${ziel} ${quelle}
    DEPENDS ${quelle}
    VERBATIM)
  list(APPEND promille_laufzeit ${ziel})
  install(FILES ${ziel} DESTINATION ${ordner})
endforeach()
add_custom_target(promille_laufzeit ALL DEPENDS ${promille_laufzeit})

# Qt's German texts (standard buttons, context menus): Debian's
# qt6-translations-l10n has them; Qt finds them through qt.conf.
find_file(PROMILLE_QT_DE qtbase_de.qm PATHS /usr/share/qt6/translations NO_CMAKE_FIND_ROOT_PATH)
if(PROMILLE_QT_DE)
  install(FILES ${PROMILLE_QT_DE} DESTINATION translations)
else()
  message(WARNING "qtbase_de.qm not found (qt6-translations-l10n): Qt's own texts stay English")
endif()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/qt.conf DESTINATION .)

set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_PACKAGE_NAME promille)
set(CPACK_PACKAGE_VENDOR Promilleberechnung)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Promilleberechnung: Blutalkohol nach der Widmark-Formel")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR ZIP NSIS)
# ZIP: one folder, promille-<version>-win64, holding everything.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_PACKAGE_FILE_NAME promille-${PROJECT_VERSION}-win64)
# The installer is promille-<version>-setup.exe (packaging/CPackWindows.cmake).
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/CPackWindows.cmake)
# The same bytes from every build of a commit: the commit's time on every
# file and in every PE header, the ZIP in sorted order.
set(CPACK_PROMILLE_ZEITSTEMPEL ${PROMILLE_ZEITSTEMPEL})
set(CPACK_PROMILLE_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/WindowsTimes.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/WindowsZip.cmake)

# NSIS: the installer's script is packaging/nsis/NSIS.template.in, German
# only; it keeps a catalogue someone changed on install, upgrade and
# uninstall, and installs per machine or per user (/AllUsers, /CurrentUser).
set(CPACK_PACKAGE_INSTALL_DIRECTORY Promilleberechnung)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Promilleberechnung)
set(CPACK_NSIS_PACKAGE_NAME Promilleberechnung)
set(CPACK_NSIS_DISPLAY_NAME Promilleberechnung)
set(CPACK_NSIS_MUI_ICON ${CMAKE_SOURCE_DIR}/app/images/promille.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_SOURCE_DIR}/app/images/promille.ico)
set(CPACK_NSIS_UNINSTALL_NAME Deinstallieren)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
list(APPEND CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/NsisDateien.cmake)
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/nsis)
# The welcome and finish pages' picture, drawn from the program's icon at
# the size NSIS shows it (NsisDateien.cmake).
find_program(PROMILLE_CONVERT convert REQUIRED)
set(CPACK_PROMILLE_CONVERT ${PROMILLE_CONVERT})
set(CPACK_PROMILLE_ICON ${CMAKE_SOURCE_DIR}/app/images/promille.ico)
# The MSI's upgrade code, the same for every version: the MSI's upgrades
# find each other by it, and setup.exe finds the MSI.
set(CPACK_PROMILLE_MSI_UPGRADECODE 7C1E5B0A-4F3D-4E62-9B8A-2D6F0C9E3A51)

# MSI: promille-<version>-win64.msi, made by wixl (Debian's wixl and
# msitools) through CPack's External generator from packaging/promille.wxs.in.
find_program(PROMILLE_WIXL wixl)
find_program(PROMILLE_MSIBUILD msibuild)
find_program(PROMILLE_FAKETIME faketime)
if(PROMILLE_WIXL AND PROMILLE_MSIBUILD AND PROMILLE_FAKETIME)
  list(APPEND CPACK_GENERATOR External)
  set(CPACK_EXTERNAL_ENABLE_STAGING ON)
  set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/Msi.cmake)
  set(CPACK_PROMILLE_MSI_VORLAGE ${CMAKE_CURRENT_LIST_DIR}/promille.wxs.in)
  set(CPACK_PROMILLE_MSI_FEHLER_1722 "Die mit setup.exe für alle Benutzer installierte Promilleberechnung in [NSISORDNER] ließ sich nicht entfernen; das MSI-Paket wurde nicht installiert. Beenden Sie Promilleberechnung und installieren Sie erneut, als Administrator (msiexec in einer Eingabeaufforderung als Administrator) oder über die Softwareverteilung. Ihre Sortendatei bleibt erhalten.")
  set(CPACK_PROMILLE_WIXL ${PROMILLE_WIXL})
  set(CPACK_PROMILLE_MSIBUILD ${PROMILLE_MSIBUILD})
  set(CPACK_PROMILLE_FAKETIME ${PROMILLE_FAKETIME})
else()
  message(WARNING "wixl, msibuild or faketime not found (wixl, msitools, faketime): no MSI")
endif()
include(CPack)
