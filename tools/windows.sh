#!/bin/sh
# The Windows build, made on Debian 12: installs the cross compiler, Wine,
# NSIS and wixl, builds Qt's base modules for mingw-w64 once into a cache
# folder, cross-builds the program and makes promille-<version>-win64.zip,
# promille-<version>-setup.exe and promille-<version>-win64.msi in build-win/.
#   sh tools/windows.sh          build and package
#   sh tools/windows.sh qt       only the Qt build (into the cache)
#   sh tools/windows.sh test     build, package, then run the tests under Wine
#   sh tools/windows.sh bilder   build, package, then the screenshots under Wine
#   sh tools/windows.sh stempel  stamp a Qt that an earlier version of this
#                                script built (stamp .promille-fertig) from the
#                                same inputs as below, so that it is kept
# PROMILLE_QT_MINGW overrides where the Qt for Windows is kept
# (default ~/.cache/promille/qt-6.4.2-mingw).
set -eu
cd "$(dirname "$0")/.."
# What the packages hold, and the modes the ZIP records, do not depend on
# the user's umask.
umask 022
QUELLE=$(pwd)
CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/promille"
QT_WIN="${PROMILLE_QT_MINGW:-$CACHE/qt-6.4.2-mingw}"
QT_SRC_CACHE="$CACHE/src"
BUILD="$QUELLE/build-win"
# Two cores shared with other work: at most two jobs, at low priority.
JOBS="${PROMILLE_JOBS:-2}"
NICE="nice -n 10"

als_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Everything the Windows build and its tests need, installed only when missing.
pakete() {
  als_root_noetig=""
  # Wine's installer stub is a 32-bit program: wine32 comes from i386.
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    als_root dpkg --add-architecture i386
    als_root_noetig=1
  fi
  # Qt's source comes from Debian's source package. Whether a deb-src source
  # is there, in whichever format it is written, apt says itself.
  if ! apt-get indextargets --format '$(CREATED_BY)' | grep -qx Sources; then
    als_root sh -c 'cat > /etc/apt/sources.list.d/debian-src.sources' <<'QUELLEN'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
QUELLEN
    als_root_noetig=1
  fi
  PAKETE="cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
   g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
   wine wine64 wine32:i386 nsis msitools wixl faketime zip unzip xz-utils dpkg-dev
   fonts-wine xvfb xauth x11-utils x11-xserver-utils xdotool openbox imagemagick debootstrap"
  fehlend=""
  for p in $PAKETE; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || fehlend="$fehlend $p"
  done
  if [ -n "$fehlend" ] || [ -n "$als_root_noetig" ]; then
    echo "Installiere:$fehlend"
    als_root apt-get update
    [ -z "$fehlend" ] ||
      DEBIAN_FRONTEND=noninteractive als_root apt-get install -y --no-install-recommends $fehlend
  fi
}

# Qt 6.4.2's base modules for x86_64-w64-mingw32, from the same source Debian
# builds its own Qt from, so that the host tools (moc, uic, rcc) of Debian's
# qt6-base-dev-tools match. Only what the program and its tests use; ICU is
# off because Debian has none for mingw (the catalogue converts its code page
# with the Windows API instead).
# The source package's revision, pinned: another one is another Qt.
QT_REVISION=6.4.2+dfsg-10
# Of Debian's patches only the one for the modules built here: the overflow
# in QTextLayout (CVE-2023-32763). The others are for network, sql, other
# CPUs or Debian's own layout.
QT_PATCHES=cve-2023-32763.diff
# The project's own patches to Qt (tools/qt/): the result, a notification to
# the accessibility interface, is a live region for UI Automation, which
# Qt 6.4's bridge does not know (uia-live-region.diff).
QT_EIGENE_PATCHES=uia-live-region.diff
QT_OPTIONEN="-release -shared -nomake examples -nomake tests -no-pch -qt-host-path /usr
 -qt-zlib -qt-pcre -qt-libpng -qt-harfbuzz -qt-freetype -no-libjpeg -no-icu
 -no-opengl -no-dbus -no-pkg-config -no-feature-zstd
 -no-feature-network -no-feature-sql -no-feature-printsupport
 -no-feature-concurrent -no-feature-xml
 -no-feature-tabletevent -no-feature-directwrite3 -no-feature-vulkan"
QT_CMAKE_OPTIONEN="-G Ninja -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake"
# Neither the time nor the place of the build reaches Qt's files: the folder
# it is built in is written as /usr/src/qt6-base wherever a path is compiled
# in (assertion texts), and the linker writes no time into a PE header or
# export directory (stamp 0; the packages set the commit's time on top).
QT_ORT="/usr/src/qt6-base"
QT_LINKER="-Wl,--no-insert-timestamp"
# The stamp of a Qt this script built: the hash of what it was built from
# (revision, patches, options, toolchain file; no folder names). A Qt whose
# stamp holds another hash is built again.
STEMPEL="$QT_WIN/.promille-stempel"

qt_eingaben() {
  echo "qt6-base $QT_REVISION"
  echo "patches $QT_PATCHES"
  for p in $QT_EIGENE_PATCHES; do
    echo "eigener patch $p $(sha256sum < "$QUELLE/tools/qt/$p" | cut -d' ' -f1)"
  done
  echo "ort $QT_ORT linker $QT_LINKER"
  echo "configure" $QT_OPTIONEN "--" $QT_CMAKE_OPTIONEN
  echo "toolchain $(sha256sum < "$QUELLE/cmake/mingw-w64.cmake" | cut -d' ' -f1)"
}

qt_hash() {
  qt_eingaben | sha256sum | cut -d' ' -f1
}

qt_bauen() {
  hash=$(qt_hash)
  # One Qt build at a time: another run (a second clone, reproducible.sh's)
  # that finds the stamp unfinished waits here and then uses the Qt this
  # one made, instead of removing it halfway through. Let go before anything
  # is started that would keep it open (Wine's server, the X server).
  mkdir -p "$CACHE"
  exec 9>"$CACHE/qt.sperre"
  if ! flock -n 9; then
    echo "Qt für Windows wird gerade von einem anderen Lauf gebaut: warte"
    flock 9
  fi
  if [ "$(cat "$STEMPEL" 2>/dev/null)" = "$hash" ]; then
    echo "Qt für Windows liegt vor: $QT_WIN"
    exec 9>&-
    return
  fi
  # Only a folder this script made is removed: one with its stamp, the old
  # empty one (.promille-fertig) or a stamp of a build that broke off.
  if [ -e "$QT_WIN" ]; then
    if [ -f "$STEMPEL" ] || [ -f "$QT_WIN/.promille-fertig" ]; then
      echo "Qt für Windows in $QT_WIN ist nicht aus $QT_REVISION mit diesen Optionen gebaut: baue neu"
    elif [ -n "$(ls -A "$QT_WIN")" ]; then
      echo "FEHLER: $QT_WIN ist nicht leer und trägt keinen Stempel dieses Skripts;" \
        "es bleibt, wie es ist. PROMILLE_QT_MINGW auf einen anderen Ordner setzen" \
        "oder den Ordner selbst entfernen." >&2
      exit 1
    fi
  fi
  mkdir -p "$QT_SRC_CACHE"
  orig="$QT_SRC_CACHE/qt6-base_${QT_REVISION%-*}.orig.tar.xz"
  debian="$QT_SRC_CACHE/qt6-base_$QT_REVISION.debian.tar.xz"
  if [ ! -f "$orig" ] || [ ! -f "$debian" ]; then
    (cd "$QT_SRC_CACHE" && apt-get source --download-only "qt6-base=$QT_REVISION") || true
    if [ ! -f "$orig" ] || [ ! -f "$debian" ]; then
      echo "FEHLER: Debians Quellpaket qt6-base $QT_REVISION ist nicht zu bekommen" \
        "(welche es gibt: apt-cache showsrc qt6-base). Für eine andere Revision" \
        "QT_REVISION in tools/windows.sh ändern; Qt wird dann neu gebaut." >&2
      exit 1
    fi
  fi
  arbeit="$CACHE/qt-build"
  rm -rf "$arbeit" "$QT_WIN"
  mkdir -p "$arbeit" "$QT_WIN"
  # Marks the folder as this script's while it is built.
  echo unfertig > "$STEMPEL"
  tar -xJf "$orig" -C "$arbeit"
  tar -xJf "$debian" -C "$arbeit"
  src=$(find "$arbeit" -maxdepth 1 -type d -name 'qtbase-*' | head -n 1)
  for p in $QT_PATCHES; do
    patch -d "$src" -p1 < "$arbeit/debian/patches/$p"
  done
  for p in $QT_EIGENE_PATCHES; do
    patch -d "$src" -p1 < "$QUELLE/tools/qt/$p"
  done
  mkdir -p "$arbeit/bau"
  abbildung="-ffile-prefix-map=$arbeit=$QT_ORT"
  # shellcheck disable=SC2086 # the options are words
  (cd "$arbeit/bau" && $NICE "$src/configure" -prefix "$QT_WIN" $QT_OPTIONEN \
    -- $QT_CMAKE_OPTIONEN -DCMAKE_TOOLCHAIN_FILE="$QUELLE/cmake/mingw-w64.cmake" \
    -DCMAKE_C_FLAGS="$abbildung" -DCMAKE_CXX_FLAGS="$abbildung" \
    -DCMAKE_SHARED_LINKER_FLAGS="$QT_LINKER" -DCMAKE_MODULE_LINKER_FLAGS="$QT_LINKER" \
    -DCMAKE_EXE_LINKER_FLAGS="$QT_LINKER")
  start=$(date +%s)
  $NICE cmake --build "$arbeit/bau" -j "$JOBS"
  $NICE cmake --install "$arbeit/bau"
  echo "Qt für Windows gebaut in $(($(date +%s) - start)) s: $(du -sh "$QT_WIN" | cut -f1)"
  echo "$hash" > "$STEMPEL"
  rm -rf "$arbeit"
  exec 9>&-
}

# A Qt built by an earlier version of this script, which stamped it with an
# empty .promille-fertig, from the source and options above: stamped with
# their hash, so that it is kept. Whoever runs this vouches for the inputs.
qt_stempeln() {
  if [ ! -f "$QT_WIN/.promille-fertig" ] || [ ! -f "$QT_SRC_CACHE/qt6-base_$QT_REVISION.dsc" ]; then
    echo "FEHLER: kein fertiges Qt in $QT_WIN aus qt6-base $QT_REVISION" >&2
    exit 1
  fi
  qt_hash > "$STEMPEL"
  echo "Gestempelt: $STEMPEL"
  qt_eingaben
}


# The program and its tests, cross-built against that Qt. Wine runs the tests
# (CMAKE_CROSSCOMPILING_EMULATOR); warnings are errors where CI asks.
programm_bauen() {
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$QUELLE/cmake/mingw-w64.cmake" \
    -DCMAKE_PREFIX_PATH="$QT_WIN" -DCMAKE_FIND_ROOT_PATH="$QT_WIN" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v wine)" \
    -DPROMILLE_WERROR="${PROMILLE_WERROR:-OFF}" -DPROMILLE_TESTS="${PROMILLE_TESTS:-ON}"
  $NICE cmake --build "$BUILD" -j "$JOBS"
  # ZIP and NSIS installer (packaging/Windows.cmake).
  (cd "$BUILD" && cpack)
  VERSION=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
  ZIP="$BUILD/promille-$VERSION-win64.zip"
  SETUP="$BUILD/promille-$VERSION-setup.exe"
  ls -l "$ZIP" "$SETUP"
}

# A Wine prefix of the build's own, made once; no Mono or Gecko dialogs.
wine_einrichten() {
  export WINEPREFIX="$BUILD/wine" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  if [ ! -f "$WINEPREFIX/.promille-fertig" ]; then
    rm -rf "$WINEPREFIX"
    wineboot -i
    wineserver -w
    touch "$WINEPREFIX/.promille-fertig"
  fi
  # The tests load Qt's DLLs from the cache and the C++ runtime from mingw.
  laufzeit=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
  pthread=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
  WINEPATH="$(winepath -w "$QT_WIN/bin");$(winepath -w "$laufzeit");$(winepath -w "$pthread")"
  export WINEPATH
}

# The screen Wine draws on: Xvfb with openbox, as for the Linux end-to-end
# tests. DPI: the prefix's LogPixels (96, 120, 144 = 100, 125, 150 %).
anzeige_starten() {
  n=90
  while [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  # Keys for the letters the tests type beyond US ASCII: xdotool would map
  # them one at a time onto a spare key, which Wine does not follow.
  xmodmap -e 'keycode 247 = adiaeresis' -e 'keycode 248 = odiaeresis' \
    -e 'keycode 249 = udiaeresis' -e 'keycode 250 = ssharp'
  openbox >/dev/null 2>&1 &
  OPENBOX=$!
}

anzeige_beenden() {
  wineserver -k 2>/dev/null || true
  [ -z "${OPENBOX:-}" ] || kill "$OPENBOX" 2>/dev/null || true
  [ -z "${XVFB:-}" ] || kill "$XVFB" 2>/dev/null || true
  OPENBOX="" XVFB=""
}

dpi_setzen() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
  wineserver -k 2>/dev/null || true
  wineserver -w
}

# Waits for a window of that exact title and prints its id.
fenster() {
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  echo "FAIL: kein Fenster „$1“" >&2
  return 1
}

# Adds a kind through the real window: "Hinzufügen", name, percent, amount,
# Enter. The main window is `$1`. ("€" is not among the letters: Wine turned
# xdotool's EuroSign into "ü"; tst_katalog checks its byte under Wine.)
sorte_hinzufuegen() {
  xdotool windowactivate --sync "$1"
  xdotool key --window "$1" alt+h
  dialog=$(fenster "Sorte hinzufügen")
  xdotool windowactivate --sync "$dialog"
  sleep 0.5
  xdotool type --delay 80 "$2"
  xdotool key Tab Home
  xdotool type --delay 80 "$3"
  xdotool key Tab
  xdotool type --delay 80 "$4"
  xdotool key Return
  sleep 2
}

# The record as the file must hold it: Windows-1252, CRLF.
satz() {
  printf '"%s","%s%%","%s"\r\n' "$1" "$2" "$3" | iconv -f UTF-8 -t WINDOWS-1252
}

# Each test below runs in a subshell of its own with `set -e` (lauf): the
# first check that fails, or any command that fails, ends that test with its
# reason, and the next test starts.
fehlschlag() {
  echo "FAIL: $*"
  exit 1
}

lauf() {
  set +e
  (
    set -e
    "$@"
  )
  status=$?
  set -e
  # A test cut short may leave the program running.
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  if [ "$status" -ne 0 ]; then
    echo "FAIL: $1 abgebrochen (Status $status)"
    FEHLER=1
  fi
}

# Files the same bytes, or the test stops with the reason given and the
# last line of each.
gleich() {
  cmp -s "$1" "$2" ||
    fehlschlag "$3 (erwartet am Ende: $(tail -n 1 "$1" | iconv -f WINDOWS-1252 -t UTF-8 | tr -d '\r')," \
      "gefunden: $(tail -n 1 "$2" 2>/dev/null | iconv -f WINDOWS-1252 -t UTF-8 | tr -d '\r'))"
}

# A Windows program run to its end (an installer, an uninstaller and
# whatever it starts); `$1` names it for the failure.
ausfuehren() {
  was=$1
  shift
  timeout 300 wine "$@" || fehlschlag "$was endet mit Status $?"
  wineserver -w
}

# The unpacked ZIP started by Wine: a kind added through the window lands in
# the catalogue beside the program, in Windows-1252 with CRLF. `$1`: the
# WAYLAND_DISPLAY the program finds (none if empty), as under Wine on a
# Wayland desktop.
rauchtest() {
  ordner="$BUILD/rauch"
  rm -rf "$ordner"
  unzip -q "$ZIP" -d "$ordner"
  programm="$ordner/promille-$VERSION-win64"
  for datei in promille.exe AlkoholSorten.txt Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll \
    libgcc_s_seh-1.dll libwinpthread-1.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll \
    translations/qtbase_de.qm qt.conf; do
    [ -f "$programm/$datei" ] || fehlschlag "$datei fehlt im ZIP"
  done
  # Nothing in it with a symbol table left.
  for datei in $(find "$programm" -name '*.exe' -o -name '*.dll'); do
    if x86_64-w64-mingw32-objdump -h "$datei" | grep -q '\.debug_\|\.symtab'; then
      fehlschlag "$datei nicht gestrippt"
    fi
  done
  if [ -n "$1" ]; then
    export WAYLAND_DISPLAY="$1"
    wie="ZIP mit WAYLAND_DISPLAY=$1"
  else
    unset WAYLAND_DISPLAY
    wie="ZIP"
  fi
  vorher=$(mktemp)
  erwartet=$(mktemp)
  trap 'rm -f "$vorher" "$erwartet"' EXIT
  cp "$programm/AlkoholSorten.txt" "$vorher"
  (cd "$programm" && WINEPATH="" exec wine promille.exe) &
  haupt=$(fenster Promilleberechnung)
  sorte_hinzufuegen "$haupt" "Glühwein" 9 200
  { cat "$vorher"; satz "Glühwein" 9 200; } > "$erwartet"
  gleich "$erwartet" "$programm/AlkoholSorten.txt" "$wie: Sortendatei nicht wie erwartet"
  echo "PASS: $wie: Sorte über das Fenster hinzugefügt, Windows-1252 mit CRLF"
}

UNINST='Software\Microsoft\Windows\CurrentVersion\Uninstall'

# A value of the installer's entry among the installed programs. NSIS is a
# 32-bit program and writes HKLM's 32-bit view; HKCU has one view only.
eintrag() {
  wine reg query "$1\\$UNINST\\Promilleberechnung" /reg:32 /v "$2" 2>/dev/null |
    tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}

# The MSI's product codes among the installed programs (Windows
# Installer's entries, in HKLM's 64-bit view).
produkte() {
  wine reg query "HKLM\\$UNINST" /reg:64 /s /v DisplayName 2>/dev/null | tr -d '\r' |
    grep -B1 'DisplayName *REG_SZ *Promilleberechnung$' | sed -n 's/^HKEY_LOCAL_MACHINE.*\\//p'
}

# Every entry of the program among the installed programs, one a line.
eintraege() {
  for w in HKLM HKCU; do
    [ -z "$(eintrag $w InstallLocation)" ] || echo "setup.exe $w $(eintrag $w DisplayVersion) $(eintrag $w InstallLocation)"
  done
  produkte | sed 's/^/MSI /'
}

# After installing or removing: `$2` entries, no Start-menu shortcut to a
# missing program, and the catalogue still with the kind added.
stand_pruefen() {
  [ "$(eintraege | wc -l)" -eq "$2" ] || fehlschlag "$1: Einträge $(eintraege | tr '\n' ';')"
  find "$c" -path '*Start Menu*' -name 'Promilleberechnung*.lnk' -exec strings {} \; | grep '^[A-Z]:\\.*\.exe$' |
    while read -r wohin; do [ -f "$(winepath -u "$wohin")" ] || fehlschlag "$1: Verknüpfung auf fehlendes $wohin"; done
  gleich "$erwartet" "$ziel/AlkoholSorten.txt" "$1: die hinzugefügte Sorte ist weg"
  echo "PASS: $1: $(eintraege | tr '\n' ';') Dateien: $(cd "$ziel" && ls | tr '\n' ' ')"
}

# What a refusal must leave as it was: entries, files and their contents.
zustand() {
  eintraege
  find "$c" \( -path '*Promilleberechnung*' -o -path "$c/Promille/*" \) -type f -exec sha256sum {} + | sort
}

# The same files as a newer version ($VERSION.1): packed again, nothing compiled.
neuere_bauen() {
  NEU_SETUP="$BUILD/neuer/promille-$VERSION.1-setup.exe" NEU_MSI="$BUILD/neuer/promille-$VERSION.1-win64.msi"
  [ "$NEU_MSI" -nt "$SETUP" ] || (cd "$BUILD" && rm -rf neuer && cpack -G "NSIS;External" -B neuer \
    -D CPACK_PACKAGE_VERSION="$VERSION.1" -D CPACK_PACKAGE_FILE_NAME="promille-$VERSION.1-win64" >/dev/null)
}

# Windows Installer remembers a permanent component for good, whichever
# product installed it: forgotten here, so that the MSI's catalogue is kept
# by its own attributes, not by an earlier run's.
komponente_vergessen() {
  # The registry's form of the catalogue's component code: the first three
  # groups reversed, then each byte's two digits swapped.
  gepackt=$(msiinfo export "$MSI" Component | awk -F'\t' '$1 == "Katalog" {
    g = $2; gsub(/[{}-]/, "", g); r = ""
    for (i = 8; i >= 1; i--) r = r substr(g, i, 1)
    for (i = 12; i >= 9; i--) r = r substr(g, i, 1)
    for (i = 16; i >= 13; i--) r = r substr(g, i, 1)
    for (i = 17; i <= 32; i += 2) r = r substr(g, i + 1, 1) substr(g, i, 1)
    print r }')
  wine reg delete "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Installer\\UserData\\S-1-5-18\\Components\\$gepackt" \
    /reg:64 /f >/dev/null 2>&1 || true
}

# What an earlier run left in the prefix: installations in either mode and
# their entries, kept catalogues, the user's own catalogue.
installationen_entfernen() {
  for produkt in $(produkte); do
    timeout 300 wine msiexec /x "$produkt" /qn || true
  done
  komponente_vergessen
  for ordner in "$WINEPREFIX/drive_c/Program Files/Promilleberechnung" "$WINEPREFIX/drive_c/Promille"; do
    [ ! -d "$ordner" ] || chmod -R u+w "$ordner"
    rm -rf "$ordner"
  done
  find "$WINEPREFIX/drive_c/users" \( -path '*AppData/Local/promille' -o \
    -path '*AppData/Local/Programs/Promilleberechnung' \) -prune -exec rm -rf {} +
  find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name 'Promilleberechnung*' -prune -exec rm -rf {} +
  for wurzel in HKLM HKCU; do
    for ansicht in 32 64; do
      wine reg delete "$wurzel\\$UNINST\\Promilleberechnung" /reg:$ansicht /f >/dev/null 2>&1 || true
    done
  done
}

# The NSIS installer run silently, per machine: its files and entries; the
# installed copy then writes the user's own catalogue under %LOCALAPPDATA%
# and leaves the installed one as it was.
installertest() {
  c="$WINEPREFIX/drive_c"
  ziel="$c/Program Files/Promilleberechnung"
  installationen_entfernen
  ausfuehren "setup.exe /S" "$SETUP" /S
  for datei in promille.exe AlkoholSorten.txt Deinstallieren.exe platforms/qwindows.dll; do
    [ -f "$ziel/$datei" ] || fehlschlag "Installer: $datei fehlt in $ziel"
  done
  startmenue="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Promilleberechnung"
  for verknuepfung in Promilleberechnung.lnk "Promilleberechnung deinstallieren.lnk"; do
    [ -f "$startmenue/$verknuepfung" ] || fehlschlag "Installer: $verknuepfung fehlt in ${startmenue#"$c/"}"
  done
  [ "$(eintrag HKLM InstallLocation)" = 'C:\Program Files\Promilleberechnung' ] ||
    fehlschlag "Installer: kein Eintrag unter HKLM mit dem Installationsordner"
  [ -z "$(eintrag HKCU InstallLocation)" ] || fehlschlag "Installer: für alle Benutzer, aber Eintrag unter HKCU"
  echo "Installiert: $(cd "$ziel" && find . -type f | sort | tr '\n' ' ')"
  echo "PASS: Installer für alle Benutzer: Dateien, Startmenü ${startmenue#"$c/"}, Eintrag unter HKLM"

  # "Program Files" belongs to the system, not to the user: here the Linux
  # side makes the folder someone else's and read-only, and puts it back
  # however the test ends. Only root can give it to someone else; a folder
  # that is the user's own stays the catalogue's place even read-only.
  if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: Installer: eigene Sortendatei (den Ordner einem anderen Benutzer zu geben braucht root)"
    return 0
  fi
  vorher=$(mktemp)
  erwartet=$(mktemp)
  zurueckgeben() {
    chown -R --reference="$c" "$ziel"
    chmod -R u+w "$ziel"
  }
  trap 'zurueckgeben 2>/dev/null; rm -f "$vorher" "$erwartet"' EXIT
  trap 'exit 130' INT TERM HUP
  chown -R nobody "$ziel"
  chmod -R a-w "$ziel"
  cp "$ziel/AlkoholSorten.txt" "$vorher"
  (cd "$c" && WINEPATH="" exec wine "C:\\Program Files\\Promilleberechnung\\promille.exe") &
  haupt=$(fenster Promilleberechnung)
  sorte_hinzufuegen "$haupt" "Kräuter" 35 20
  wineserver -k 2>/dev/null || true
  eigene=$(find "$c/users" -path '*AppData/Local/promille/AlkoholSorten.txt' | head -n 1)
  [ -n "$eigene" ] || fehlschlag "Installer: keine eigene Sortendatei unter AppData\\Local\\promille"
  { cat "$vorher"; satz "Kräuter" 35 20; } > "$erwartet"
  gleich "$erwartet" "$eigene" "Installer: eigene Sortendatei „$eigene“ nicht wie erwartet"
  gleich "$vorher" "$ziel/AlkoholSorten.txt" "Installer: die installierte Sortendatei hat sich geändert"
  echo "PASS: Installer: eigene Sortendatei ${eigene#"$c/"}, die installierte unverändert"
}

# The installed catalogue with a kind added, as an administrator's program
# (or the user's, in a folder of their own) writes it, through the NSIS
# installer's life: installed again, uninstalled, installed into another
# folder.
behaltentest() {
  c="$WINEPREFIX/drive_c"
  ziel="$c/Program Files/Promilleberechnung"
  installationen_entfernen
  ausfuehren "setup.exe /S" "$SETUP" /S
  erwartet=$(mktemp)
  trap 'rm -f "$erwartet"' EXIT
  { cat "$ziel/AlkoholSorten.txt"; satz "Met" 11 200; } > "$erwartet"
  cp "$erwartet" "$ziel/AlkoholSorten.txt"
  ausfuehren "setup.exe /S (erneut)" "$SETUP" /S
  gleich "$erwartet" "$ziel/AlkoholSorten.txt" "Installer: erneute Installation hat die hinzugefügte Sorte gelöscht"
  echo "PASS: Installer über die vorhandene Installation: die hinzugefügte Sorte bleibt"

  # Uninstalled, the program goes and the changed catalogue stays, the
  # program's lock file beside it goes too.
  touch "$ziel/AlkoholSorten.txt.lock"
  ausfuehren "Deinstallieren.exe /S" "C:\\Program Files\\Promilleberechnung\\Deinstallieren.exe" /S
  gleich "$erwartet" "$ziel/AlkoholSorten.txt" "Deinstallation: die geänderte Sortendatei ist weg oder verändert"
  gleich "$erwartet" "$ziel/AlkoholSorten (gesichert).txt" "Deinstallation: keine Kopie der geänderten Sortendatei"
  rest=$(cd "$ziel" && find . -mindepth 1 | sort | tr '\n' ' ')
  [ "$rest" = "./AlkoholSorten (gesichert).txt ./AlkoholSorten.txt " ] ||
    fehlschlag "Deinstallation: übrig außer der Sortendatei und ihrer Kopie: $rest"
  [ -z "$(eintrag HKLM InstallLocation)" ] || fehlschlag "Deinstallation: Eintrag unter HKLM bleibt"
  [ ! -e "$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Promilleberechnung" ] ||
    fehlschlag "Deinstallation: Startmenü-Ordner bleibt"
  echo "PASS: Deinstallation: Programm, Sperrdatei, Startmenü und Eintrag weg, die geänderte Sortendatei bleibt, mit einer Kopie"

  # Installed again (the kept catalogue stays), then into another folder:
  # the old one goes completely, the catalogue moves along.
  ausfuehren "setup.exe /S (nach der Deinstallation)" "$SETUP" /S
  ausfuehren "setup.exe /S /D=C:\\Promille" "$SETUP" /S '/D=C:\Promille'
  [ ! -e "$ziel" ] || fehlschlag "Installer in anderen Ordner: $ziel bleibt: $(cd "$ziel" && find . | tr '\n' ' ')"
  [ -f "$c/Promille/promille.exe" ] || fehlschlag "Installer in anderen Ordner: C:\\Promille\\promille.exe fehlt"
  gleich "$erwartet" "$c/Promille/AlkoholSorten.txt" "Installer in anderen Ordner: Sortendatei nicht mitgenommen"
  [ "$(eintrag HKLM InstallLocation)" = 'C:\Promille' ] || fehlschlag "Installer in anderen Ordner: Eintrag nennt nicht C:\\Promille"
  echo "PASS: Installer in anderen Ordner: der alte ganz entfernt, die Sortendatei mitgenommen"

  # Run in place, as an older setup.exe runs it before it writes its own
  # catalogue over the kept one: the kinds stay in the copy.
  ausfuehren "Deinstallieren.exe /S _?=C:\\Promille" 'C:\Promille\Deinstallieren.exe' /S '_?=C:\Promille'
  gleich "$erwartet" "$c/Promille/AlkoholSorten (gesichert).txt" "Deinstallation wie von einem älteren Installer: keine Kopie"
  echo "PASS: Deinstallation wie von einem älteren Installer: die hinzugefügte Sorte auch in der Kopie"
}

# The NSIS installer per user: under the user's AppData\Local\Programs, with
# its entries under HKCU only; its uninstaller removes it whole (the
# catalogue unchanged). Wine runs every program as an administrator: the
# mode is chosen here by its switch, not by missing rights.
benutzertest() {
  c="$WINEPREFIX/drive_c"
  ziel="$c/Program Files/Promilleberechnung"
  installationen_entfernen
  ausfuehren "setup.exe /S /CurrentUser" "$SETUP" /S /CurrentUser
  eigener=$(find "$c/users" -path '*AppData/Local/Programs/Promilleberechnung' | head -n 1)
  [ -n "$eigener" ] && [ -f "$eigener/promille.exe" ] && [ -f "$eigener/AlkoholSorten.txt" ] ||
    fehlschlag "Installer /CurrentUser: nichts unter AppData\\Local\\Programs\\Promilleberechnung"
  [ ! -e "$ziel" ] || fehlschlag "Installer /CurrentUser: in Program Files installiert"
  ort=$(eintrag HKCU InstallLocation)
  case "$ort" in
    'C:\users\'*'\AppData\Local\Programs\Promilleberechnung') ;;
    *) fehlschlag "Installer /CurrentUser: Eintrag unter HKCU „$ort“" ;;
  esac
  [ -z "$(eintrag HKLM InstallLocation)" ] || fehlschlag "Installer /CurrentUser: Eintrag unter HKLM"
  startmenue=$(find "$c/users" -path '*Start Menu/Programs/Promilleberechnung/Promilleberechnung.lnk' | head -n 1)
  [ -n "$startmenue" ] || fehlschlag "Installer /CurrentUser: kein Startmenü-Eintrag des Benutzers"
  echo "PASS: Installer /CurrentUser: ${eigener#"$c/"}, Startmenü ${startmenue#"$c/"}, Eintrag unter HKCU"
  ausfuehren "Deinstallieren.exe /S (für den Benutzer)" "$ort\\Deinstallieren.exe" /S
  [ ! -e "$eigener" ] || fehlschlag "Deinstallation /CurrentUser: bleibt: $(cd "$eigener" && find . | tr '\n' ' ')"
  [ -z "$(eintrag HKCU InstallLocation)" ] || fehlschlag "Deinstallation /CurrentUser: Eintrag unter HKCU bleibt"
  echo "PASS: Deinstallation /CurrentUser: Ordner und Eintrag weg"
}

# setup.exe and the MSI on one computer, as a PC set up by hand and then by
# deployment (or the reverse) has them, each then removed; and the MSI over
# a setup.exe whose uninstaller fails (a stand-in that ends with 1).
mischtest() {
  c="$WINEPREFIX/drive_c"
  ziel="$c/Program Files/Promilleberechnung"
  erwartet=$(mktemp)
  trap 'rm -f "$erwartet"' EXIT
  setup="$SETUP /S" msi="msiexec /i $(winepath -w "$MSI") /qn"
  for erst in setup msi kaputt; do
    installationen_entfernen
    if [ $erst = msi ]; then set -- "$msi" "$setup"; else set -- "$setup" "$msi"; fi
    ausfuehren "$1" $1
    { cat "$ziel/AlkoholSorten.txt"; satz "Met" 11 200; } > "$erwartet"
    cp "$erwartet" "$ziel/AlkoholSorten.txt"
    [ $erst != kaputt ] || echo 'int main(void) { return 1; }' | x86_64-w64-mingw32-gcc-posix -x c -o "$ziel/Deinstallieren.exe" -
    status=0
    timeout 300 wine $2 || status=$?
    wineserver -w
    case $erst:$status in setup:0 | msi:3 | kaputt:[1-9]*) ;; *) fehlschlag "${2#"$BUILD/"} nach ${1#"$BUILD/"}: Status $status" ;; esac
    stand_pruefen "$erst, dann das andere (Status $status)" 1
    [ $erst = kaputt ] && continue
    ausfuehren "msiexec /x" msiexec /x "$(winepath -w "$MSI")" /qn
    stand_pruefen "$erst, dann das andere, entfernt" 0
    [ "$(ls "$ziel")" = AlkoholSorten.txt ] || fehlschlag "$erst, entfernt: übrig: $(ls "$ziel" | tr '\n' ' ')"
  done
}

# setup.exe refused, one row each: its exit code, what is installed before,
# and the setup.exe that must change nothing.
verweigerungstest() {
  c="$WINEPREFIX/drive_c"
  neuere_bauen
  msi=$(winepath -w "$MSI")
  while IFS='|' read -r code erst dann; do
    installationen_entfernen
    ausfuehren "$erst" $erst
    vorher=$(zustand)
    status=0
    timeout 300 wine $dann || status=$?
    wineserver -w
    [ "$status" -eq "$code" ] && [ "$(zustand)" = "$vorher" ] || fehlschlag "$dann nach $erst: Status $status statt $code, oder verändert"
    printf 'PASS: %s nach %s: verweigert (Status %s), nichts verändert\n' "${dann#"$BUILD/"}" "${erst#"$BUILD/"}" "$code"
  done <<ZEILEN
3|msiexec /i $msi /qn|$SETUP /S
5|msiexec /i $msi /qn INSTALLDIR=C:\Promille|$SETUP /S /CurrentUser /D=C:\Promille
4|$NEU_SETUP /S /AllUsers|$SETUP /S /AllUsers
4|$NEU_SETUP /S /CurrentUser|$SETUP /S /CurrentUser
5|$SETUP /S /AllUsers /D=C:\Promille|$SETUP /S /CurrentUser /D=C:\Promille
5|$SETUP /S /CurrentUser /D=C:\Promille|$SETUP /S /AllUsers /D=C:\Promille
ZEILEN
}

# The welcome page at 96, 120 and 144 DPI (100, 125 and 150 %), as pictures
# in build-win/installer/: the program's picture on the left (its light
# cyan in the corner), and the title on one line: the first band of dark
# rows right of the picture ends more than twice its height above the next,
# the page's text, where a second line of the title would begin.
seitentest() {
  mkdir -p "$BUILD/installer"
  for DPI in 96 120 144; do
    dpi_setzen "$DPI"
    wine "$SETUP" &
    foto "$(fenster "Installation von Promilleberechnung")" "$BUILD/installer/willkommen-$DPI.png"
    wineserver -k
    convert "$BUILD/installer/willkommen-$DPI.png" -format '%[pixel:p{4,4}]' info: | grep -q '(192,255,255)' ||
      fehlschlag "Willkommensseite bei $DPI DPI: links nicht das Bild des Programms"
    # shellcheck disable=SC2046 # top and height of each band
    set -- $(convert "$BUILD/installer/willkommen-$DPI.png" -crop "$((300 * DPI / 96))x$((200 * DPI / 96))+$((168 * DPI / 96))+0" \
      +repage -colorspace gray -threshold 50% -filter box -resize "1x$((200 * DPI / 96))!" -depth 8 txt:- |
      awk -F'[,:]' 'NR > 1 { d = $0 !~ /gray\(255\)/; if (d && !b) o = $2; if (!d && b) print o, $2 - o; b = d }')
    [ $# -ge 4 ] && [ $(($3 - $1)) -gt $((2 * $2)) ] ||
      fehlschlag "Willkommensseite bei $DPI DPI: der Titel hat mehr als eine Zeile (Bänder oben, hoch: $*)"
    echo "PASS: Willkommensseite bei $DPI DPI: das Bild des Programms, der Titel in einer Zeile"
  done
  dpi_setzen 96
}

# The MSI as a deployment tool runs it: msiexec /i … /qn, a kind added to the
# installed catalogue, a repair that rewrites every file, a newer version
# over it, msiexec /x … /qn.
msitest() {
  c="$WINEPREFIX/drive_c"
  ziel="$c/Program Files/Promilleberechnung"
  installationen_entfernen
  neuere_bauen
  ausfuehren "msiexec /i /qn" msiexec /i "$(winepath -w "$MSI")" /qn
  for datei in promille.exe AlkoholSorten.txt platforms/qwindows.dll translations/qtbase_de.qm; do
    [ -f "$ziel/$datei" ] || fehlschlag "MSI: $datei fehlt in $ziel"
  done
  produkt=$(produkte)
  [ -n "$produkt" ] || fehlschlag "MSI: kein Eintrag unter den installierten Programmen"
  wine reg query "HKLM\\$UNINST\\$produkt" /reg:64 2>/dev/null | tr -d '\r' > "$BUILD/msi-eintrag.txt"
  grep -q 'Publisher *REG_SZ *Promilleberechnung$' "$BUILD/msi-eintrag.txt" &&
    grep -q "DisplayVersion *REG_SZ *$VERSION\$" "$BUILD/msi-eintrag.txt" ||
    fehlschlag "MSI: Eintrag ohne Herausgeber oder Version"
  msiinfo export "$MSI" Property | grep -q '^ARPPRODUCTICON[[:space:]]promille.ico' || fehlschlag "MSI: kein Symbol für den Eintrag"
  find "$c" -path '*Start Menu/Programs/Promilleberechnung.lnk' | grep -q . || fehlschlag "MSI: kein Startmenü-Eintrag"
  echo "PASS: MSI msiexec /i /qn: Dateien, Startmenü, Eintrag $produkt"

  erwartet=$(mktemp)
  trap 'rm -f "$erwartet"' EXIT
  { cat "$ziel/AlkoholSorten.txt"; satz "Met" 11 200; } > "$erwartet"
  cp "$erwartet" "$ziel/AlkoholSorten.txt"
  ausfuehren "msiexec /i REINSTALL=ALL" msiexec /i "$(winepath -w "$MSI")" /qn REINSTALL=ALL REINSTALLMODE=amus
  gleich "$erwartet" "$ziel/AlkoholSorten.txt" "MSI: die Reparatur hat die hinzugefügte Sorte gelöscht"
  echo "PASS: MSI: eine Reparatur, die jede Datei neu schreibt, lässt die hinzugefügte Sorte"

  ausfuehren "msiexec /i (neuere Version)" msiexec /i "$(winepath -w "$NEU_MSI")" /qn
  [ "$(produkte | wc -l)" -eq 1 ] && [ "$(produkte)" != "$produkt" ] ||
    fehlschlag "MSI: die neuere Version ersetzt die ältere nicht: $(produkte | tr '\n' ' ')"
  gleich "$erwartet" "$ziel/AlkoholSorten.txt" "MSI: die neuere Version hat die hinzugefügte Sorte gelöscht"
  echo "PASS: MSI: die neuere Version ersetzt die ältere, die hinzugefügte Sorte bleibt"

  touch "$ziel/AlkoholSorten.txt.lock"
  ausfuehren "msiexec /x /qn" msiexec /x "$(winepath -w "$NEU_MSI")" /qn
  gleich "$erwartet" "$ziel/AlkoholSorten.txt" "MSI /x: die geänderte Sortendatei ist weg oder verändert"
  rest=$(cd "$ziel" && find . -mindepth 1 | sort | tr '\n' ' ')
  [ "$rest" = "./AlkoholSorten.txt " ] || fehlschlag "MSI /x: übrig außer der Sortendatei: $rest"
  [ -z "$(produkte)" ] || fehlschlag "MSI /x: Eintrag bleibt"
  ! find "$c" -path '*Start Menu/Programs/Promilleberechnung.lnk' | grep -q . || fehlschlag "MSI /x: Startmenü-Eintrag bleibt"
  echo "PASS: MSI msiexec /x /qn: Programm, Sperrdatei, Startmenü und Eintrag weg, die Sortendatei bleibt"
}

# The tests under Wine: the engine and window tests through ctest, then the
# unpacked ZIP (also as on a Wayland desktop), the NSIS installer and the MSI.
testen() {
  start=$(date +%s)
  FEHLER=0
  wine_einrichten
  # Shortcuts the installers make stay in the prefix: Wine would copy them
  # into this machine's own menu.
  export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
  MSI="$BUILD/promille-$VERSION-win64.msi"
  anzeige_starten
  trap anzeige_beenden EXIT
  dpi_setzen 96
  (cd "$BUILD" && ctest --output-on-failure -j1 --timeout 300) || FEHLER=1
  lauf rauchtest ""
  lauf rauchtest wayland-0
  lauf installertest
  lauf behaltentest
  lauf benutzertest
  lauf msitest
  lauf mischtest
  lauf verweigerungstest
  lauf seitentest
  installationen_entfernen || true
  anzeige_beenden
  echo "Windows-Tests unter Wine: $(($(date +%s) - start)) s"
  return "$FEHLER"
}

# A click at a point of a window given in twips, as the layout gives its
# controls (a little inside the control's top left corner).
klick() {
  xdotool mousemove --window "$1" $(($2 * DPI / 1440 + 6)) $(($3 * DPI / 1440 + 6)) click 1
  sleep 0.5
}

foto() {
  sleep 1
  import -window "$1" -strip "$2"
  echo "  $2"
}

# The four windows under Wine at 96, 120 and 144 DPI (Windows' 100, 125 and
# 150 %) into docs/images/windows/, as tools/screenshots.sh takes them on Linux.
bilder() {
  wine_einrichten
  anzeige_starten
  trap anzeige_beenden EXIT
  ziel="$QUELLE/docs/images/windows"
  mkdir -p "$ziel"
  for DPI in 96 120 144; do
    dpi_setzen "$DPI"
    ordner="$BUILD/bilder"
    rm -rf "$ordner"
    unzip -q "$ZIP" -d "$ordner"
    (cd "$ordner/promille-$VERSION-win64" && WINEPATH="" exec wine promille.exe) &
    haupt=$(fenster Promilleberechnung)
    xdotool windowactivate --sync "$haupt"
    sleep 1
    # Two servings of Bier, 80 kg, Enter.
    xdotool key alt+Down
    sleep 0.5
    xdotool type --delay 100 "Bier"
    xdotool key Return
    sleep 0.5
    klick "$haupt" 2880 1200
    xdotool key ctrl+a
    xdotool type "2"
    klick "$haupt" 2880 600
    xdotool type "80"
    xdotool key Return
    foto "$haupt" "$ziel/hauptfenster-$DPI.png"
    klick "$haupt" 1800 120
    dialog=$(fenster "Sorte bearbeiten")
    foto "$dialog" "$ziel/sorte-bearbeiten-$DPI.png"
    xdotool key Escape
    xdotool windowactivate --sync "$haupt"
    klick "$haupt" 720 120
    dialog=$(fenster "Sorte hinzufügen")
    xdotool windowactivate --sync "$dialog"
    xdotool type --delay 80 "Federweißer"
    xdotool key Tab Home
    xdotool type "10"
    xdotool key Tab
    xdotool type "200"
    foto "$dialog" "$ziel/sorte-hinzufuegen-$DPI.png"
    xdotool key Escape
    xdotool windowactivate --sync "$haupt"
    klick "$haupt" 2160 2280
    dialog=$(fenster Gesetz)
    foto "$dialog" "$ziel/gesetz-$DPI.png"
    wineserver -k 2>/dev/null || true
  done
  anzeige_beenden
}

if [ "${1:-}" = stempel ]; then
  qt_stempeln
  exit 0
fi
pakete
qt_bauen
[ "${1:-}" = qt ] && exit 0
programm_bauen
case "${1:-}" in
  test)
    testen
    sh tools/reproducible.sh windows
    ;;
  bilder) bilder ;;
esac
