# Sourced by tools/windows.sh (`sh tools/windows.sh bilder`) after
# tests/windows/wine.sh: the Windows counterpart of tools/screenshots.sh.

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
