#!/usr/bin/env python3
"""Writes the seed files of the firmware image fuzz target: small images in our format
(4 KiB boot area, then the header and the application), a damaged one and ones the
check refuses."""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "firmware_image")
START = 4096


def image(version, application, magic=b"QVFW", header_length=16, crc=None):
    body = bytes(application)
    length = 16 + len(body)
    checksum = zlib.crc32(body) if crc is None else crc
    header = magic + struct.pack("<HHII", version, header_length, length, checksum)
    return b"\xff" * START + header + body


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


def main():
    os.makedirs(OUT, exist_ok=True)
    pattern = bytes((i * 37 + 11) & 0xFF for i in range(1500))
    write("valid_1500", image(100, pattern))
    write("valid_empty_application", image(7, b""))
    write("bad_checksum", image(100, pattern, crc=1))
    write("wrong_header_length", image(100, pattern, header_length=17))
    write("wrong_magic", image(100, pattern, magic=b"QVFX"))
    write("boot_area_only", b"\xff" * START)


if __name__ == "__main__":
    main()
