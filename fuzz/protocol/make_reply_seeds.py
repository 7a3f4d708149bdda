#!/usr/bin/env python3
"""Writes the seed files of the keyboard replies fuzz targets (device_replies and
keyboard_replies read the same input): the replies a keyboard gives to a synchronisation (device information, lighting state, reference and current
key tables), one 65-byte record per exchange (result byte 0 = replied, then the reply)."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LAYOUT = os.path.join(HERE, "..", "..", "data", "layouts", "1209_0001.json")


def reply(request, fill):
    payload = bytearray(64)
    payload[: len(request)] = request
    fill(payload)
    return bytes([0]) + bytes(payload)


def information(version, layers):
    def fill(p):
        p[5], p[9], p[10], p[17] = 1, version & 0xFF, version >> 8, layers
    return reply([0x06, 0x05], fill)


def lighting(mode, single):
    def fill(p):
        p[5], p[7:16] = 1, bytes([mode, 3, 2, 1, single, 4, 255, 128, 0])
    return reply([0x06, 0x0A], fill)


def table_reads(command, layers, table_of):
    records = []
    for layer in range(layers):
        table = table_of(layer)
        for chunk in range(10):
            offset = 56 * chunk
            def fill(p, offset=offset, table=table):
                p[8:64] = table[offset : offset + 56]
            records.append(reply([0x06, command, 0x3A, offset & 0xFF, offset >> 8, 0, layer], fill))
    return records


def main(out):
    with open(LAYOUT, encoding="utf-8") as f:
        keys = json.load(f)["layouts"]["keys"]

    def factory(layer):
        table = bytearray(560)
        if layer == 0:
            for key in keys:
                i, code = key["index"], key["code"]
                if code == 255:
                    continue
                if 0xE0 <= code <= 0xE7:
                    table[4 * i : 4 * i + 4] = bytes([0x20, 1 << (code - 0xE0), 0, 0])
                else:
                    table[4 * i : 4 * i + 4] = bytes([0x20, 0, code, 0])
        return table

    def mixed(layer):
        # One entry of every kind the decoder knows, and some it does not.
        kinds = [[0x20, 0x01, 0x06, 0], [0x60, 0x01, 0x03, 0x00], [0x61, 0x07, 0, 2],
                 [0x30, 0xE9, 0x00, 0], [0x10, 0x00, 0x00, 0xFF], [0x1F, 13, 0, 0],
                 [0x05, 0x03, 0, 0], [0x00, 0x20, 0x04, 0], [0x77, 1, 2, 3], [0x20, 0x22, 0, 0]]
        table = bytearray(560)
        for i in range(140):
            table[4 * i : 4 * i + 4] = bytes(kinds[(i + layer) % len(kinds)])
        return table

    seeds = {
        "two_layers.bin": [information(99, 2), lighting(0x0E, 0)]
        + table_reads(0x07, 2, factory) + table_reads(0x08, 2, factory),
        "four_layers_mixed.bin": [information(1234, 4), lighting(3, 1)]
        + table_reads(0x07, 4, mixed) + table_reads(0x08, 4, mixed),
        "no_layers.bin": [information(100, 0), lighting(1, 0)],
        "many_layers.bin": [information(7, 255), lighting(200, 9)],
    }
    os.makedirs(out, exist_ok=True)
    for name, records in seeds.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(b"".join(records))


if __name__ == "__main__":
    if len(sys.argv) > 1:
        main(sys.argv[1])
    else:
        for target in ("device_replies", "keyboard_replies"):
            main(os.path.join(HERE, "corpus", target))
