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
    . "$QUELLE/tests/windows/wine.sh"
    . "$QUELLE/tests/windows/installer.sh"
    testen
    sh tools/reproducible.sh windows
    ;;
  bilder)
    . "$QUELLE/tests/windows/wine.sh"
    . "$QUELLE/tools/screenshots_windows.sh"
    bilder
    ;;
esac
