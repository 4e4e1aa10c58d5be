# Sourced by tools/windows.sh for the tests under Wine (tests/windows/installer.sh)
# and the screenshots (tools/screenshots_windows.sh): the build's Wine prefix, the
# screen Wine draws on, and finding, clicking and photographing its windows.
# Uses what tools/windows.sh has set: BUILD, QT_WIN; klick needs DPI.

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
