#!/bin/sh
# Builds the Debian package build/promille_<version>_<arch>.deb: installs
# what building and packing need, configures, builds the program and its
# documents, and packs them with CPack.
set -eu
cd "$(dirname "$0")/.."
# CPack gives the package's members and the files the install steps make
# the modes they get here: the same package whatever the user's umask.
umask 022
sh tools/packages.sh package
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j2 --target promille
cd build
cpack -G DEB
