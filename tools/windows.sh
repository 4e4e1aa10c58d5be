#!/bin/sh
# The Windows build, made on Debian 12: installs the cross compiler, Wine and
# NSIS, builds Qt's base modules for mingw-w64 once into a cache folder,
# cross-builds the program and makes promille-<version>-win64.zip and
# promille-<version>-setup.exe in build-win/.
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
   wine wine64 wine32:i386 nsis zip unzip xz-utils dpkg-dev
   fonts-wine xvfb xauth x11-utils x11-xserver-utils xdotool openbox imagemagick"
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
QT_OPTIONEN="-release -shared -nomake examples -nomake tests -no-pch -qt-host-path /usr
 -qt-zlib -qt-pcre -qt-libpng -qt-harfbuzz -qt-freetype -no-libjpeg -no-icu
 -no-opengl -no-dbus -no-pkg-config -no-feature-zstd
 -no-feature-network -no-feature-sql -no-feature-printsupport
 -no-feature-concurrent -no-feature-xml
 -no-feature-tabletevent -no-feature-directwrite3 -no-feature-vulkan"
QT_CMAKE_OPTIONEN="-G Ninja -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake"
# The stamp of a Qt this script built: the hash of what it was built from
# (revision, patches, options, toolchain file; no folder names). A Qt whose
# stamp holds another hash is built again.
STEMPEL="$QT_WIN/.promille-stempel"

qt_eingaben() {
  echo "qt6-base $QT_REVISION"
  echo "patches $QT_PATCHES"
  echo "configure" $QT_OPTIONEN "--" $QT_CMAKE_OPTIONEN
  echo "toolchain $(sha256sum < "$QUELLE/cmake/mingw-w64.cmake" | cut -d' ' -f1)"
}

qt_hash() {
  qt_eingaben | sha256sum | cut -d' ' -f1
}

qt_bauen() {
  hash=$(qt_hash)
  if [ "$(cat "$STEMPEL" 2>/dev/null)" = "$hash" ]; then
    echo "Qt für Windows liegt vor: $QT_WIN"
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
  mkdir -p "$arbeit/bau"
  # shellcheck disable=SC2086 # the options are words
  (cd "$arbeit/bau" && $NICE "$src/configure" -prefix "$QT_WIN" $QT_OPTIONEN \
    -- $QT_CMAKE_OPTIONEN -DCMAKE_TOOLCHAIN_FILE="$QUELLE/cmake/mingw-w64.cmake")
  start=$(date +%s)
  $NICE cmake --build "$arbeit/bau" -j "$JOBS"
  $NICE cmake --install "$arbeit/bau"
  echo "Qt für Windows gebaut in $(($(date +%s) - start)) s: $(du -sh "$QT_WIN" | cut -f1)"
  echo "$hash" > "$STEMPEL"
  rm -rf "$arbeit"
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

# The unpacked ZIP started by Wine: a kind added through the window lands in
# the catalogue beside the program, in Windows-1252 with CRLF.
rauchtest() {
  ordner="$BUILD/rauch"
  rm -rf "$ordner"
  unzip -q "$ZIP" -d "$ordner"
  programm="$ordner/promille-$VERSION-win64"
  for datei in promille.exe AlkoholSorten.txt Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll \
    libgcc_s_seh-1.dll libwinpthread-1.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll \
    translations/qtbase_de.qm qt.conf; do
    [ -f "$programm/$datei" ] || { echo "FAIL: $datei fehlt im ZIP"; return 1; }
  done
  # Nothing in it with a symbol table left.
  for datei in $(find "$programm" -name '*.exe' -o -name '*.dll'); do
    if x86_64-w64-mingw32-objdump -h "$datei" | grep -q '\.debug_\|\.symtab'; then
      echo "FAIL: $datei nicht gestrippt"; return 1
    fi
  done
  vorher=$(mktemp)
  cp "$programm/AlkoholSorten.txt" "$vorher"
  (cd "$programm" && WINEPATH="" exec wine promille.exe) &
  haupt=$(fenster Promilleberechnung)
  sorte_hinzufuegen "$haupt" "Glühwein" 9 200
  erwartet=$(mktemp)
  { cat "$vorher"; satz "Glühwein" 9 200; } > "$erwartet"
  if cmp -s "$erwartet" "$programm/AlkoholSorten.txt"; then
    echo "PASS: ZIP: Sorte über das Fenster hinzugefügt, Windows-1252 mit CRLF"
  else
    echo "FAIL: ZIP: Sortendatei nicht wie erwartet:"; tail -c 120 "$programm/AlkoholSorten.txt" | od -c | tail -5
    FEHLER=1
  fi
  wineserver -k 2>/dev/null || true
  rm -f "$vorher" "$erwartet"
}

# The installer run silently; the installed copy then writes the user's own
# catalogue under %LOCALAPPDATA% and leaves the installed one as it was.
installertest() {
  ziel="$WINEPREFIX/drive_c/Program Files/Promilleberechnung"
  # What an earlier run of the prefix left: the installation, its entry
  # among the installed programs, the user's own file.
  rm -rf "$ziel"
  for ansicht in 32 64; do
    wine reg delete 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Promilleberechnung' \
      /reg:$ansicht /f >/dev/null 2>&1 || true
  done
  find "$WINEPREFIX/drive_c/users" -path '*AppData/Local/promille' -prune -exec rm -rf {} +
  timeout 300 wine "$SETUP" /S
  wineserver -w
  for datei in promille.exe AlkoholSorten.txt Deinstallieren.exe platforms/qwindows.dll; do
    [ -f "$ziel/$datei" ] || { echo "FAIL: Installer: $datei fehlt in $ziel"; FEHLER=1; return 0; }
  done
  verknuepfung=$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name 'Promilleberechnung.lnk' | head -n 1)
  [ -n "$verknuepfung" ] || { echo "FAIL: Installer: kein Eintrag im Startmenü"; FEHLER=1; }
  wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Promilleberechnung' /reg:32 \
    >/dev/null 2>&1 || wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Promilleberechnung' \
    >/dev/null 2>&1 || { echo "FAIL: Installer: kein Eintrag unter den installierten Programmen"; FEHLER=1; }
  echo "Installiert: $(cd "$ziel" && find . -type f | sort | tr '\n' ' ')"
  echo "Startmenü: ${verknuepfung#"$WINEPREFIX/drive_c/"}"
  # "Program Files" belongs to the system, not to the user: here the Linux
  # side makes the folder someone else's and read-only.
  if [ "$(id -u)" -eq 0 ]; then chown -R nobody "$ziel"; fi
  chmod -R a-w "$ziel"
  vorher=$(mktemp)
  cp "$ziel/AlkoholSorten.txt" "$vorher"
  (cd "$WINEPREFIX/drive_c" && WINEPATH="" exec wine "C:\\Program Files\\Promilleberechnung\\promille.exe") &
  haupt=$(fenster Promilleberechnung)
  sorte_hinzufuegen "$haupt" "Kräuter" 35 20
  eigene=$(find "$WINEPREFIX/drive_c/users" -path '*AppData/Local/promille/AlkoholSorten.txt' | head -n 1)
  erwartet=$(mktemp)
  { cat "$vorher"; satz "Kräuter" 35 20; } > "$erwartet"
  if [ -n "$eigene" ] && cmp -s "$erwartet" "$eigene" && cmp -s "$vorher" "$ziel/AlkoholSorten.txt"; then
    echo "PASS: Installer: eigene Sortendatei ${eigene#"$WINEPREFIX/drive_c/"}, die installierte unverändert"
  else
    echo "FAIL: Installer: eigene Sortendatei „$eigene“ nicht wie erwartet"; FEHLER=1
  fi
  wineserver -k 2>/dev/null || true
  chmod -R u+w "$ziel"
  rm -f "$vorher" "$erwartet"
}

# The tests under Wine: the engine and window tests through ctest, then the
# unpacked ZIP and the installer.
testen() {
  start=$(date +%s)
  FEHLER=0
  wine_einrichten
  anzeige_starten
  trap anzeige_beenden EXIT
  dpi_setzen 96
  (cd "$BUILD" && ctest --output-on-failure -j1 --timeout 300) || FEHLER=1
  rauchtest || FEHLER=1
  installertest || FEHLER=1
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
