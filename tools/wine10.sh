#!/bin/sh
# Wine 10 from Debian 13 (trixie) in a chroot of its own on this Debian 12
# machine: Debian 12's Wine 8.0 has no UI Automation client, and the UIA
# test needs one. The chroot is made with debootstrap from Debian's mirror
# into the cache folder of the Qt build, carries a stamp, and is made anew
# when it is missing or stale (other packages asked for, or older than 30
# days). Needs root (debootstrap, chroot, mount).
#   sh tools/wine10.sh bereit                 make the chroot unless it is there
#   sh tools/wine10.sh lauf ORDNER BEFEHL...  run BEFEHL in the chroot on an Xvfb
#                                             of its own, ORDNER at the same path
#   sh tools/wine10.sh uia BAU TEST TABELLE   the UIA test: the program installed
#                                             from BAU, the client TEST (a C++
#                                             source built there) reading TABELLE
#
# Safety: the chroot's mounts (/proc, /sys, /dev, /dev/pts, ORDNER) are
# undone by a trap on every exit; a chroot is removed only once findmnt
# shows nothing mounted under it, and then with rm --one-file-system. A
# removal through a live bind mount of /dev or /sys would wreck this machine.
set -eu
CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/promille"
ORT="$CACHE/wine10"
WURZEL="$ORT/wurzel"
STEMPEL="$WURZEL/.promille-stempel"
SPIEGEL=http://deb.debian.org/debian
SUITE=trixie
# The client is built in the chroot with trixie's mingw-w64, whose headers
# declare the UI Automation client interfaces (Debian 12's do not).
PAKETE="wine wine64 xvfb xauth openbox g++-mingw-w64-x86-64-posix"
NICE="nice -n 10"

if [ "$(id -u)" -ne 0 ]; then
  echo "FEHLER: tools/wine10.sh braucht root (debootstrap, chroot, mount)" >&2
  exit 1
fi

stempel_soll() {
  echo "$SUITE $SPIEGEL $PAKETE" | sha256sum | cut -d' ' -f1
}

# What is mounted at or under `$1`, deepest first.
einhaengungen() {
  findmnt -rn -o TARGET | awk -v d="$1" '$0 == d || index($0, d "/") == 1' | sort -r
}

aushaengen_unter() {
  for m in $(einhaengungen "$1"); do
    umount "$m" 2>/dev/null || umount -l "$m"
  done
}

# Removes a chroot: its mounts undone first, and only when findmnt then
# shows nothing under it.
entfernen() {
  [ -e "$1" ] || return 0
  aushaengen_unter "$1"
  if [ -n "$(einhaengungen "$1")" ]; then
    echo "FEHLER: unter $1 ist noch eingehängt: $(einhaengungen "$1" | tr '\n' ' ');" \
      "der Ordner bleibt." >&2
    exit 1
  fi
  rm -rf --one-file-system "$1"
}

# Mounts what a program in the chroot `$1` needs, and `$2` (a folder of this
# machine) at the same path. The caller's trap undoes them.
einhaengen() {
  mount -t proc proc "$1/proc"
  mount --bind /sys "$1/sys"
  mount -o remount,bind,ro "$1/sys"
  mount --bind /dev "$1/dev"
  mount --bind /dev/pts "$1/dev/pts"
  if [ -n "${2:-}" ]; then
    mkdir -p "$1$2"
    mount --bind "$2" "$1$2"
  fi
}

im_chroot() {
  wurzel=$1
  shift
  chroot "$wurzel" /usr/bin/env -i HOME=/root LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}

aktuell() {
  [ "$(cat "$STEMPEL" 2>/dev/null)" = "$(stempel_soll)" ] &&
    [ -z "$(find "$STEMPEL" -mtime +30)" ]
}

bereit() {
  if aktuell; then
    return 0
  fi
  command -v debootstrap >/dev/null || {
    echo "FEHLER: debootstrap fehlt (tools/windows.sh installiert es)" >&2
    exit 1
  }
  echo "Wine 10: mache die Debian-13-Umgebung in $WURZEL"
  start=$(date +%s)
  neu="$ORT/neu"
  entfernen "$neu"
  mkdir -p "$ORT"
  # debootstrap mounts /proc and /sys in the new root itself and may leave
  # them behind when it fails.
  trap 'aushaengen_unter "$neu"' EXIT
  trap 'exit 130' INT TERM HUP
  $NICE debootstrap --variant=minbase "$SUITE" "$neu" "$SPIEGEL" >"$ORT/debootstrap.log" 2>&1 || {
    tail -n 20 "$ORT/debootstrap.log" >&2
    echo "FEHLER: debootstrap $SUITE aus $SPIEGEL schlug fehl (Protokoll: $ORT/debootstrap.log)" >&2
    exit 1
  }
  aushaengen_unter "$neu"
  einhaengen "$neu"
  cp /etc/resolv.conf "$neu/etc/resolv.conf"
  # shellcheck disable=SC2086 # the packages are words
  if ! im_chroot "$neu" apt-get update >"$ORT/apt.log" 2>&1 ||
    ! im_chroot "$neu" env DEBIAN_FRONTEND=noninteractive $NICE apt-get install -y $PAKETE >>"$ORT/apt.log" 2>&1; then
    tail -n 20 "$ORT/apt.log" >&2
    echo "FEHLER: apt-get install $PAKETE in der Debian-13-Umgebung schlug fehl (Protokoll: $ORT/apt.log)" >&2
    exit 1
  fi
  im_chroot "$neu" apt-get clean
  aushaengen_unter "$neu"
  trap - EXIT
  stempel_soll >"$neu/.promille-stempel"
  entfernen "$WURZEL"
  mv "$neu" "$WURZEL"
  echo "Wine 10: Umgebung fertig in $(($(date +%s) - start)) s: $(du -sh --one-file-system "$WURZEL" | cut -f1)"
}

# BEFEHL in the chroot, with ORDNER at the same path, an Xvfb of the
# chroot's own with openbox, and a Wine prefix kept in the chroot.
lauf() {
  ordner=$(cd "$1" && pwd)
  shift
  trap 'aushaengen_unter "$WURZEL"' EXIT
  trap 'exit 130' INT TERM HUP
  einhaengen "$WURZEL" "$ordner"
  # The display's number: the first free one, which Xvfb tells itself.
  # shellcheck disable=SC2016 # expanded by the shell in the chroot
  im_chroot "$WURZEL" sh -eu -c '
    cd "$1"
    shift
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>/tmp/anzeige 2>/dev/null &
    xvfb=$!
    for _ in $(seq 100); do [ -s /tmp/anzeige ] && break; sleep 0.1; done
    export DISPLAY=":$(cat /tmp/anzeige)"
    # A window manager, as on a desktop: it activates the windows that open.
    openbox >/dev/null 2>&1 &
    wm=$!
    export WINEPREFIX=/root/wine-uia WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    export WINEDEBUG="${WINEDEBUG_UIA:--all}"
    if [ ! -f "$WINEPREFIX/.promille-fertig" ]; then
      rm -rf "$WINEPREFIX"
      wineboot -i >/dev/null 2>&1
      wineserver -w
      touch "$WINEPREFIX/.promille-fertig"
    fi
    status=0
    "$@" || status=$?
    wineserver -k 2>/dev/null || true
    kill "$wm" "$xvfb" 2>/dev/null || true
    exit "$status"
  ' lauf "$ordner" "$@"
}

# The UIA test: the program installed from the build as the ZIP holds it,
# the client built with trixie's mingw-w64, run with its table.
uia() {
  bau=$(cd "$1" && pwd)
  quelle=$2
  tabelle=$3
  bereit
  ziel="$bau/uia"
  rm -rf "$ziel"
  mkdir -p "$ziel"
  cmake --install "$bau" --prefix "$ziel/programm" >/dev/null
  cp "$quelle" "$ziel/uia_test.cpp"
  cp "$tabelle" "$ziel/bedienung.tsv"
  lauf "$ziel" sh -c '
    x86_64-w64-mingw32-g++-posix -std=c++17 -O1 -Wall -static -municode -o uia_test.exe uia_test.cpp \
      -lole32 -loleaut32 -luuid
    wine uia_test.exe programm/promille.exe bedienung.tsv'
}

# One run at a time: a second would mount over the first's mounts, and
# its trap would take them away under the first.
mkdir -p "$CACHE"
exec 9>"$ORT.sperre"
flock 9

case "${1:-}" in
  bereit) bereit ;;
  lauf)
    shift
    bereit
    lauf "$@"
    ;;
  uia)
    shift
    uia "$@"
    ;;
  *)
    echo "sh tools/wine10.sh bereit | lauf ORDNER BEFEHL... | uia BAU TEST TABELLE" >&2
    exit 2
    ;;
esac
