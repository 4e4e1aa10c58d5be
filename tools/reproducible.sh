#!/bin/sh
# Builds the Debian package twice from the commit checked out (HEAD), in two
# folders of different names and at two times, and compares the two .deb
# files byte for byte. Fails, with diffoscope's view of the difference, when
# they differ; fails too when a binary holds the folder it was built in, or
# when a member of the package has another time than the commit's or
# another owner than root.
set -eu
cd "$(dirname "$0")/.."
sh tools/packages.sh package
command -v diffoscope >/dev/null || echo "diffoscope is missing (Debian: diffoscope-minimal)" >&2

SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
stempel=$(TZ=UTC date -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M')
arbeit=$(mktemp -d /tmp/promille-zweimal-XXXXXX)
trap 'rm -rf "$arbeit"' EXIT

nr=0
for ordner in erster/quelle zweiter-bau/anderswo/quelle; do
  nr=$((nr + 1))
  quelle="$arbeit/$ordner"
  mkdir -p "$quelle"
  git archive HEAD | tar -x -C "$quelle"
  cmake -S "$quelle" -B "$quelle/bau" -DCMAKE_BUILD_TYPE=Release -DPROMILLE_TESTS=OFF >/dev/null
  cmake --build "$quelle/bau" -j2 --target promille >/dev/null
  if strings -a "$quelle/bau/app/promille" | grep -F "$arbeit"; then
    echo "FAIL: the program built in $quelle names its folder (above)" >&2
    exit 1
  fi
  (cd "$quelle/bau" && cpack -G DEB >/dev/null)
  cp "$quelle"/bau/promille_*.deb "$arbeit/$nr.deb"
  # The second build starts at another time than the first.
  sleep 2
done

fehler=0
for paket in "$arbeit/1.deb" "$arbeit/2.deb"; do
  # ar: mode uid/gid size date name; tar: mode uid/gid size date time name.
  fremd=$( (TZ=UTC ar tv "$paket" | grep -v " 0/0 .* $(TZ=UTC date -d "@$SOURCE_DATE_EPOCH" '+%b %e %H:%M %Y') " || true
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

(cd "$arbeit" && sha256sum 1.deb 2.deb)
if cmp -s "$arbeit/1.deb" "$arbeit/2.deb"; then
  echo "ok   the same package twice from $(git rev-parse --short HEAD)"
else
  echo "FAIL: two builds of $(git rev-parse --short HEAD) gave different packages" >&2
  diffoscope "$arbeit/1.deb" "$arbeit/2.deb" || true
  fehler=1
fi
exit $fehler
