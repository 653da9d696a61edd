#!/usr/bin/env python3
"""Writes the office's notification sound: a short two-tone chime (E6 then C6), 16-bit mono.

    python3 tools/bildirim_sesi.py src/orders/ui/bildirim.wav
"""
import math
import struct
import sys
import wave

ORNEK = 22050


def ton(frekans, sure, genlik=0.45):
    n = int(ORNEK * sure)
    for i in range(n):
        t = i / ORNEK
        # A quick rise and a bell-like decay, with a soft octave above for colour.
        zarf = min(1.0, i / (0.005 * ORNEK)) * math.exp(-5.0 * t)
        s = math.sin(2 * math.pi * frekans * t) + 0.25 * math.sin(2 * math.pi * 2 * frekans * t)
        yield genlik * zarf * s / 1.25


def main(hedef):
    ornekler = list(ton(1318.5, 0.22)) + list(ton(1046.5, 0.45))
    with wave.open(hedef, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(ORNEK)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, x)) * 32767)) for x in ornekler))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "bildirim.wav")
