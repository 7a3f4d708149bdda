#!/usr/bin/env python3
"""Writes the seed files of the macro image fuzz target: event rows as
macro_image_fuzz.cpp reads them (flags, type, value, delay, text)."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "macro_image")


def event(type_, value, delay=10, text=b"", new_macro=False, copies=0):
    flags = (1 if new_macro else 0) | copies << 1
    return struct.pack("<BbhiB", flags, type_, value, delay, len(text)) + text


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


os.makedirs(OUT, exist_ok=True)
write("press_release", event(2, 0x41, 120) + event(3, 0x41))
write("mouse_scroll", event(4, 1, 10, b"Scroll Down") + event(5, 1, 10, b"Scroll Up")
      + event(1, 500, 10, b"500 ms", True) + event(8, 0x1234, 70000))
write("full_memory", b"".join(event(2, 0x41 + i % 26, 10, b"", i % 300 == 0) for i in range(990)))
# The same memory filled by a few records that each stand for 128 events.
write("full_memory_copies", b"".join(event(2 + i % 2, 0x41 + i, 10, b"", i == 4, 127)
                                     for i in range(8)))
write("many_macros", b"".join(event(3, 0xA0, 10, b"", True) for _ in range(40)))
