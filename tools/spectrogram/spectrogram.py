#!/usr/bin/env python3
"""spectrogram.py <out.png> <a.wav> [<b.wav> ...]: the spectrograms (0-5 kHz) of 16-bit
mono WAV files one above another, each scaled to its own loudest bin over 60 dB, so that
a word spoken by the module can be set beside other renderings of it. Standard library
only (wave, zlib): for looking at a few words, not for speed."""

import cmath
import math
import struct
import sys
import wave
import zlib

HOP_MS = 5
TOP_HZ = 5000
RANGE_DB = 60.0
GAP = 4  # rows of grey between the panels
STRETCH = 3  # pixels per frame


def read(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise SystemExit(path + ": not 16-bit")
        rate, n, channels = w.getframerate(), w.getnframes(), w.getnchannels()
        data = struct.unpack("<%dh" % (n * channels), w.readframes(n))
    return rate, [float(v) for v in data[::channels]]


def fft(x):
    n = len(x)
    if n == 1:
        return x
    even, odd = fft(x[0::2]), fft(x[1::2])
    out = [0j] * n
    for k in range(n // 2):
        t = cmath.exp(-2j * math.pi * k / n) * odd[k]
        out[k], out[k + n // 2] = even[k] + t, even[k] - t
    return out


def panel(rate, x):
    """Rows of dB values, the lowest frequency last (so that it is drawn at the bottom)."""
    size = 256 if rate <= 12000 else 512  # FFT length: about 25 ms at the modules' rates
    hop = max(1, rate * HOP_MS // 1000)
    window = [0.5 - 0.5 * math.cos(2 * math.pi * i / (size - 1)) for i in range(size)]
    bins = min(size // 2, int(TOP_HZ * size / rate))
    columns = []
    for start in range(0, max(1, len(x) - size), hop):
        frame = [complex(x[start + i] * window[i]) if start + i < len(x) else 0j for i in range(size)]
        spectrum = fft(frame)
        columns.append([10 * math.log10(abs(spectrum[b]) ** 2 + 1e-3) for b in range(bins)])
    return columns, bins


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    panels = [panel(*read(p)) for p in sys.argv[2:]]
    width = max(len(c) for c, _ in panels)
    rows = []  # each a list of grey levels 0-255
    for columns, bins in panels:
        top = max((v for c in columns for v in c), default=0.0)
        for b in reversed(range(bins)):
            row = []
            for i in range(width):
                if i < len(columns):
                    level = (columns[i][b] - (top - RANGE_DB)) / RANGE_DB
                    row.extend([255 - int(255 * min(1.0, max(0.0, level)))] * STRETCH)
                else:
                    row.extend([255] * STRETCH)
            rows.append(row)
        rows.extend([[128] * width * STRETCH for _ in range(GAP)])
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width * STRETCH, len(rows), 8, 0, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(sys.argv[1], "wb") as out:
        out.write(png)


if __name__ == "__main__":
    main()
