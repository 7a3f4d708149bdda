#!/usr/bin/env python3
"""Writes the seed archives of the unzip fuzz target: an update package, entries that
try to leave the unpack folder, a symbolic link, folders, stored and empty archives."""
import os
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "unzip")


def entry(name, link=False):
    info = zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0))
    info.create_system = 3  # Unix: the external attributes carry the file type
    info.external_attr = (0o120777 if link else 0o100644) << 16
    return info


def write(file_name, entries, compression=zipfile.ZIP_DEFLATED):
    with zipfile.ZipFile(os.path.join(OUT, file_name), "w", compression) as archive:
        for name, data, link in entries:
            archive.writestr(entry(name, link), data)


os.makedirs(OUT, exist_ok=True)
write("package.zip", [("QRT-NEXO-1.0.4.0.run", b"#!/bin/sh\necho install\n", False),
                      ("QRT-NEXO-1.0.4.0.run.sig", bytes(range(64)), False)])
write("escapes.zip", [(name, b"x", False) for name in
                      ("../x", "..\\x", "/abs", "C:x", "C:\\a\\..\\b", "a/../../x")])
write("link.zip", [("link", b"/etc/passwd", True), ("link/through", b"x", False)])
write("folders.zip", [("docs/", b"", False), ("docs\\readme.txt", b"read me", False),
                      ("docs/./a//b", b"b", False)], zipfile.ZIP_STORED)
write("empty.zip", [])
