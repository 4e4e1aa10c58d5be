#!/usr/bin/env python3
"""Checks the time stamps in Windows programs and DLLs (PE files).

  pe_stamps.py COMMIT_TIME [--known PATH ...] PATH ...

A PE file carries a time in its COFF header and again in its export,
resource and debug directories. In a package built from a commit, each of
them must be 0, the commit's time, or a time that a file taken as it is from
a Debian package carries (the mingw runtime DLLs, NSIS's stub: the files
below each --known PATH): any other
time is the time a build ran on some machine, and another machine gives other
bytes. Every PE file below each PATH is read; non-PE files are passed over.
Prints each stamp found that is none of these, and exits 1 if there is one.
"""

import os
import struct
import sys


def _sections(data, pe):
    count, opt_size = struct.unpack_from("<H", data, pe + 6)[0], struct.unpack_from("<H", data, pe + 20)[0]
    table = pe + 24 + opt_size
    return [struct.unpack_from("<8xIIII", data, table + 40 * i) for i in range(count)]


def _offset(sections, rva):
    for size, address, raw_size, raw in sections:
        if address <= rva < address + max(size, raw_size):
            return rva - address + raw
    return None


def stamps(path):
    """(where, time) for every stamp of the PE file at path; [] for another file."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] != b"MZ" or len(data) < 0x40:
        return []
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe : pe + 4] != b"PE\0\0":
        return []
    found = [("COFF", struct.unpack_from("<I", data, pe + 8)[0])]
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    count = struct.unpack_from("<I", data, directories - 4)[0]
    sections = _sections(data, pe)

    def directory(index):
        if index >= count:
            return None, 0
        rva, size = struct.unpack_from("<II", data, directories + 8 * index)
        return (_offset(sections, rva) if rva else None), size

    export, _ = directory(0)
    if export is not None:
        found.append(("export", struct.unpack_from("<I", data, export + 4)[0]))
    resource, _ = directory(2)
    if resource is not None:
        # Every table of the resource tree has a stamp of its own.
        pending = [resource]
        while pending:
            table = pending.pop()
            found.append(("resource", struct.unpack_from("<I", data, table + 4)[0]))
            named, numbered = struct.unpack_from("<HH", data, table + 12)
            for i in range(named + numbered):
                target = struct.unpack_from("<I", data, table + 16 + 8 * i + 4)[0]
                if target & 0x80000000:
                    pending.append(resource + (target & 0x7FFFFFFF))
    debug, size = directory(6)
    if debug is not None:
        for i in range(size // 28):
            found.append(("debug", struct.unpack_from("<I", data, debug + 28 * i + 4)[0]))
    return found


def files(path):
    if os.path.isfile(path):
        yield path
    for top, _, names in os.walk(path):
        for name in sorted(names):
            yield os.path.join(top, name)


def main(argv):
    commit = int(argv[0])
    known, paths, rest = set(), [], argv[1:]
    while rest:
        if rest[0] == "--known":
            known.update(time for name in files(rest[1]) for _, time in stamps(name))
            rest = rest[2:]
        else:
            paths.append(rest.pop(0))
    allowed = known | {0, commit}
    bad = checked = 0
    for path in paths:
        for name in files(path):
            found = stamps(name)
            checked += bool(found)
            for where, time in found:
                if time not in allowed:
                    print(f"{name}: {where} stamp {time} is neither 0 nor the commit's time {commit}")
                    bad += 1
    print(f"{checked} PE files read, {bad} stamps of a build's own time")
    return 1 if bad or not checked else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
