#!/usr/bin/env python3
"""Writes the seed files of the WAV reader's fuzz target: a few frames in each encoding
the reader takes, the extensible form, extra chunks, a data size past the end, and files
it refuses."""
import math
import os
import struct
import sys

SUBFORMAT_TAIL = bytes([0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71])


def chunk(cid, body):
    return cid + struct.pack("<I", len(body)) + body + (b"\0" if len(body) % 2 else b"")


def fmt(tag, channels, rate, bits, extensible=False):
    frame = channels * bits // 8
    body = struct.pack("<HHIIHH", 0xFFFE if extensible else tag, channels, rate, rate * frame,
                       frame, bits)
    if extensible:
        body += struct.pack("<HHI", 22, bits, 3) + struct.pack("<H", tag) + SUBFORMAT_TAIL
    return chunk(b"fmt ", body)


def wav(fmt_chunk, data, extra=b"", data_size=None):
    data_chunk = chunk(b"data", data) if data_size is None else (
        b"data" + struct.pack("<I", data_size) + data)
    body = b"WAVE" + fmt_chunk + extra + data_chunk
    return b"RIFF" + struct.pack("<I", len(body)) + body


def tone(count, scale, pack):
    return b"".join(struct.pack(pack, type(scale)(scale * math.sin(i / 3.0)))
                    for i in range(count))


SEEDS = {
    "pcm16_mono.wav": wav(fmt(1, 1, 8000, 16), tone(16, 12000, "<h")),
    "pcm16_stereo.wav": wav(fmt(1, 2, 44100, 16), tone(16, 12000, "<h")),
    "pcm8.wav": wav(fmt(1, 1, 8000, 8), bytes(range(100, 116))),
    "pcm24.wav": wav(fmt(1, 1, 48000, 24), bytes(range(0, 24))),
    "pcm32.wav": wav(fmt(1, 2, 48000, 32), tone(8, 100000000, "<i")),
    "float32.wav": wav(fmt(3, 2, 48000, 32), tone(8, 0.5, "<f")),
    "float64.wav": wav(fmt(3, 1, 96000, 64), tone(4, 0.5, "<d")),
    "extensible.wav": wav(fmt(3, 2, 48000, 32, True), tone(8, 0.5, "<f")),
    "list_chunk.wav": wav(fmt(1, 1, 8000, 16), tone(4, 1000, "<h"), chunk(b"LIST", b"INFOabc")),
    "size_past_end.wav": wav(fmt(1, 1, 8000, 16), tone(4, 1000, "<h"), data_size=0xFFFFFFFF),
    "adpcm.wav": wav(fmt(2, 1, 8000, 4), b"\x01\x02"),
    "no_data.wav": b"RIFF\x10\0\0\0WAVE" + fmt(1, 1, 8000, 16),
    "not_riff.wav": b"RIFX\0\0\0\0WAVEfmt ",
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__),
                                                              "corpus", "wav")
    os.makedirs(out, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
