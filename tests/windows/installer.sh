# Sourced by tools/windows.sh after tests/windows/wine.sh: the Windows tests under
# Wine (testen): ctest of the cross-built tests, the unpacked ZIP, setup.exe in
# both modes, the MSI, the two together, refusals and the installer's pages.
# Uses what tools/windows.sh has set: QUELLE, BUILD, VERSION, ZIP, SETUP.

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
