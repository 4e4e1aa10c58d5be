#!/bin/sh
# Builds the packages of the commit checked out (HEAD) twice, as two users
# would who each clone the repository and follow the README, and compares
# them byte for byte:
#   sh tools/reproducible.sh           the Debian package (tools/package.sh)
#   sh tools/reproducible.sh windows   the Windows ZIP, setup.exe and MSI
#                                      (tools/windows.sh; needs its Qt)
# The two clones differ in everything a user's machine may: the time they
# were checked out (the first one's files are set to another day), the
# folder, the umask, the time zone and the language. Nothing is exported to
# help the build; a SOURCE_DATE_EPOCH from outside is dropped, since the build
# must find the commit's time itself. Fails, with diffoscope's view of the
# difference, when the packages differ; fails too when a binary holds the
# folder it was built in (the clone's; for Windows also the cache's, where
# its Qt is built), for Windows when a PE header holds the time of a build
# (tools/pe_stamps.py) in any file the ZIP, setup.exe or the MSI delivers,
# or, for the Debian package, when a member has another time than the
# commit's or another owner than root. Two clones on one machine share the
# Qt for Windows; these two checks are what one machine can tell of
# another's build.
set -eu
cd "$(dirname "$0")/.."
art="${1:-debian}"
unset SOURCE_DATE_EPOCH
command -v diffoscope >/dev/null || echo "diffoscope is missing (Debian: diffoscope-minimal)" >&2

zeit=$(git log -1 --format=%ct)
commit=$(git rev-parse HEAD)
arbeit=$(mktemp -d /tmp/promille-zweimal-XXXXXX)
trap 'rm -rf "$arbeit"' EXIT
# German where the machine has it, else another spelling of C.
deutsch=C
locale -a 2>/dev/null | grep -qix 'de_DE.utf-\{0,1\}8' && deutsch=de_DE.UTF-8

# One user: a clone of its own (no links into this repository, no network),
# built in an environment of its own with the README's command.
bauen() { # nr folder umask TZ LANG
  quelle="$arbeit/$2"
  mkdir -p "$(dirname "$quelle")"
  (umask "$3" && git clone --quiet --no-hardlinks --no-checkout . "$quelle" &&
    cd "$quelle" && git checkout --quiet --detach "$commit")
  if [ "$1" = 1 ]; then
    # As if checked out a day earlier, whatever the commit's time.
    find "$quelle" -path "$quelle/.git" -prune -o -exec touch -h -d '-1 day' {} +
  fi
  echo "Bau $1: $quelle, umask $3, TZ=$4, LANG=$5"
  if [ "$art" = windows ]; then
    (cd "$quelle" && umask "$3" && TZ="$4" LANG="$5" LC_ALL="" PROMILLE_TESTS=OFF \
      sh tools/windows.sh >"$arbeit/bau-$1.log" 2>&1) || { tail -n 30 "$arbeit/bau-$1.log"; exit 1; }
    for datei in "$quelle"/build-win/promille-*-win64.zip "$quelle"/build-win/promille-*-setup.exe \
      "$quelle"/build-win/promille-*-win64.msi; do
      cp "$datei" "$arbeit/$1-$(basename "$datei")"
    done
    # What a user gets: the ZIP's files, setup.exe itself, the MSI's files
    # (setup.exe packs the same files as the ZIP).
    programme="$arbeit/inhalt-$1"
    mkdir -p "$programme/zip" "$programme/msi"
    unzip -q "$arbeit/$1-"*.zip -d "$programme/zip"
    cp "$arbeit/$1-"*-setup.exe "$programme/"
    (cd "$programme/msi" && msiextract "$arbeit/$1-"*.msi >/dev/null)
    # Neither the time nor the machine of a build in any PE header: the
    # stamps are 0, the commit's, or those of files taken as Debian ships
    # them (mingw's runtime DLLs, NSIS's stubs and plugins).
    laufzeit=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
    pthread=$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)
    python3 tools/pe_stamps.py "$zeit" --known "$laufzeit" --known "$pthread" \
      --known /usr/share/nsis "$programme" || { echo "FAIL: a build's own time in a PE header (above)" >&2; exit 1; }
  else
    (cd "$quelle" && umask "$3" && TZ="$4" LANG="$5" LC_ALL="" \
      sh tools/package.sh >"$arbeit/bau-$1.log" 2>&1) || { tail -n 30 "$arbeit/bau-$1.log"; exit 1; }
    cp "$quelle"/build/promille_*.deb "$arbeit/$1-promille.deb"
    programme="$quelle/build/app/promille"
  fi
  # Nor the folders it was built in: the clone's, and the cache's where the
  # Qt for Windows is built and kept.
  cache="${XDG_CACHE_HOME:-$HOME/.cache}/promille"
  for p in $(find $programme -type f); do
    if strings -a "$p" | grep -F -e "$arbeit" -e "$cache"; then
      echo "FAIL: $p names a folder it was built in (above)" >&2
      exit 1
    fi
  done
}

bauen 1 erster/quelle 022 UTC C.UTF-8
bauen 2 zweiter-bau/anderswo/promille 002 Pacific/Chatham "$deutsch"

fehler=0
if [ "$art" = windows ]; then
  paare=$(cd "$arbeit" && ls 1-*.zip 1-*.exe 1-*.msi)
else
  paare=1-promille.deb
  stempel=$(TZ=UTC date -d "@$zeit" '+%Y-%m-%d %H:%M')
  for paket in "$arbeit"/?-promille.deb; do
    # ar: mode uid/gid size date name; tar: mode uid/gid size date time name.
    fremd=$( (TZ=UTC ar tv "$paket" | grep -v " 0/0 .* $(TZ=UTC date -d "@$zeit" '+%b %e %H:%M %Y') " || true
              for teil in control data; do
                ar p "$paket" "$teil.tar.gz" 2>/dev/null | TZ=UTC tar -tvz --numeric-owner --full-time \
                  | grep -v " 0/0 .* $stempel:" || true
              done))
    if [ -n "$fremd" ]; then
      echo "FAIL: members of $paket with another time than $stempel or another owner than root:" >&2
      echo "$fremd" >&2
      fehler=1
    fi
  done
fi

for eins in $paare; do
  zwei="2${eins#1}"
  (cd "$arbeit" && sha256sum "$eins" "$zwei")
  if cmp -s "$arbeit/$eins" "$arbeit/$zwei"; then
    echo "ok   the same ${eins#1-} twice from $(git rev-parse --short HEAD)"
  else
    echo "FAIL: two builds of $(git rev-parse --short HEAD) gave different ${eins#1-}" >&2
    diffoscope "$arbeit/$eins" "$arbeit/$zwei" || true
    fehler=1
  fi
done
exit $fehler
