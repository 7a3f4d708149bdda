#!/usr/bin/env python3
"""Writes the seed files of the database rows fuzz target: rows as database_rows_fuzz.cpp
reads them (a table byte, then one tagged value per column)."""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TABLES = ["t_profile_data", "t_config_data", "t_key_macro_data", "t_macro_data",
          "t_macrorecord", "t_light_data", "t_userlightrgb_data", "t_musiclayer_data"]


def null():
    return bytes([0])


def small(value):
    return bytes([1, value & 0xFF])


def big(value):
    return bytes([2]) + struct.pack("<q", value)


def text(value):
    data = value.encode("utf-8") if isinstance(value, str) else value
    return bytes([3, len(data)]) + data


def blob(data):
    return bytes([4, len(data)]) + data


def real(value):
    return bytes([5]) + struct.pack("<d", value)


def row(table, *values):
    return bytes([TABLES.index(table)]) + b"".join(values)


def profile(pid, name, active):
    return row("t_profile_data", small(pid), text(name), small(active), text(""),
               text("icon\\icon_profile.png"), text(""), small(0))


def mapping(pid, layer, code, kind, value, desc="A"):
    return row("t_key_macro_data", null(), small(pid), small(layer), small(code), small(code),
               text("A"), small(kind), small(value), small(0), small(0), text(desc))


def main(out):
    seeds = {
        "profile_with_keys": profile(1, "Profile 1", 1) + profile(2, "Profile 2", 0)
        + row("t_config_data", null(), small(1), text("enable_light"), text("1"))
        + b"".join(mapping(1, layer, 4 + layer, 2, 4 + layer) for layer in range(4)),
        "macro_with_events": row("t_macro_data", small(1), text("macro"), small(0), small(1),
                                 small(1), small(10))
        + b"".join(row("t_macrorecord", null(), small(1), small(2 + i % 2), small(i), text("A"),
                       small(0x41), small(10)) for i in range(3)),
        "lighting": row("t_light_data", null(), small(1), text(""), small(0), small(1), small(4),
                        small(3), small(0), small(1), small(0), big(0xFFFFFF), small(0),
                        small(0), small(1))
        + row("t_userlightrgb_data", null(), small(1), small(0), small(4), big(0x00FF00))
        + row("t_musiclayer_data", small(1), small(1), text("Profile"), small(0), small(4),
              big(300), small(0), small(100), small(100), small(0)),
        "odd_types": profile(1, "\u914d\u7f6e", 1)
        + row("t_config_data", null(), blob(b"\x01"), real(1.5), text(b"\xff\xfe bad utf-8"))
        + mapping(1, 0, 4, 3, 1, "\u2191 macro")
        + row("t_key_macro_data", small(1), big(-1), big(2 ** 40), null(), real(-0.0),
              blob(b""), null(), big(-(2 ** 63)), null(), null(), null()),
    }
    os.makedirs(out, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "corpus", "database_rows"))
