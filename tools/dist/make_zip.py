#!/usr/bin/env python3
# Copyright (c) 2026 The Quorvel developers
# SPDX-License-Identifier: MIT
"""Zip one folder reproducibly, and write the zip's SHA-256 beside it.

Usage: make_zip.py FOLDER ZIP

The same files give the same bytes on any machine with the same zlib: the entries are sorted by
their path in the folder ("stand-in/Quorvel_D3D9.exe" for a file in a subfolder), with no folder
entries, every one dated 1980-01-01 00:00 (the earliest a zip can hold), with
mode 0644 and no extra fields, so neither the build's time nor the builder's user ids, nor the
order of the folder's listing, end up in the archive. CMake's own archivers (CPack's ZIP
generator, file(ARCHIVE_CREATE)) write the builder's user and group ids, and CPack the files'
build times, so the release is zipped here instead.
"""

import hashlib
import os
import sys
import zipfile

DATE = (1980, 1, 1, 0, 0, 0)
UNIX = 3
REGULAR_FILE_0644 = 0o100644


def main():
    folder, archive = sys.argv[1:3]
    names = []
    for parent, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(parent, name)
            if not os.path.isfile(path) or os.path.islink(path):
                print("make_zip: %s is not a plain file" % path, file=sys.stderr)
                return 1
            names.append(os.path.relpath(path, folder).replace(os.sep, "/"))
    names.sort()
    os.makedirs(os.path.dirname(os.path.abspath(archive)), exist_ok=True)
    temporary = archive + ".part"
    with zipfile.ZipFile(temporary, "w") as zip_file:
        for name in names:
            entry = zipfile.ZipInfo(name, date_time=DATE)
            entry.create_system = UNIX
            entry.external_attr = REGULAR_FILE_0644 << 16
            entry.compress_type = zipfile.ZIP_DEFLATED
            with open(os.path.join(folder, name), "rb") as f:
                zip_file.writestr(entry, f.read(), compresslevel=9)
    os.replace(temporary, archive)
    with open(archive, "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    # Written in binary so the line ends in LF on every system, as sha256sum -c expects.
    with open(archive + ".sha256", "wb") as f:
        f.write(("%s  %s\n" % (digest, os.path.basename(archive))).encode("ascii"))
    # The sizes as the docs write them (tests/check_doc_sizes.py holds them to these files).
    print("make_zip: %s, %d entries" % (archive, len(names)))
    entries = [(os.path.basename(archive), archive)]
    entries += [(name, os.path.join(folder, name)) for name in names]
    for name, path in entries:
        print("`%s`: %s bytes" % (name, format(os.path.getsize(path), ",")))
    return 0


if __name__ == "__main__":
    sys.exit(main())
