#!/usr/bin/env python3
"""Writes the seed files of the lighting fuzz targets. Lighting replies (the same seeds
for lighting_table and lighting_replies): one 65-byte record per exchange (result byte
0 = replied, 1 = no reply, 2 = no keyboard, then the reply). Colour fields: the text as
16-bit little-endian characters."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def record(result, request, fill=None):
    payload = bytearray(64)
    payload[: len(request)] = request
    if fill:
        fill(payload)
    return bytes([result]) + bytes(payload)


def colour_chunks(table, count=7, result_of=lambda chunk: 0):
    records = []
    for chunk in range(count):
        offset = 56 * chunk
        def fill(p, offset=offset):
            p[8:64] = table[offset : offset + 56]
        records.append(record(result_of(chunk), [0x06, 0x13, 0x38, offset & 0xFF, offset >> 8], fill))
    return records


def echoes(command, count):
    return [record(0, [0x06, command]) for _ in range(count)]


def main(out):
    gradient = bytes((i * 7) & 0xFF for i in range(392))
    white = bytes([0xFF]) * 392
    replies = {
        "full_table.bin": colour_chunks(gradient) + echoes(0x14, 104) + echoes(0x0B, 1)
        + echoes(0x20, 7) + echoes(0x16, 6),
        "white_then_silence.bin": colour_chunks(white),
        "fourth_chunk_lost.bin": colour_chunks(gradient, result_of=lambda c: 1 if c == 3 else 0),
        "keyboard_gone.bin": colour_chunks(gradient, 3) + [record(2, [])],
    }
    fields = ["300", "-5", "abc", "", " 42", "+7", "12ab", "99999999999999999999", "255"]
    targets = {
        "lighting_replies": {name: b"".join(records) for name, records in replies.items()},
        "lighting_table": {name: b"".join(records) for name, records in replies.items()},
        "colour_field": {f"field_{i}": text.encode("utf-16-le") for i, text in enumerate(fields)},
    }
    for target, seeds in targets.items():
        folder = os.path.join(out, target)
        os.makedirs(folder, exist_ok=True)
        for name, data in seeds.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "corpus"))
