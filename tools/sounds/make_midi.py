#!/usr/bin/env python3
"""Writes the route-set chime as a Standard MIDI File (format 0), byte by byte.

Usage: make_midi.py OUT.mid
"""
import struct
import sys

TICKS_PER_QUARTER = 480
TEMPO_US_PER_QUARTER = 500000  # 120 beats a minute: one tick is about 1.04 ms
PROGRAM_VIBRAPHONE = 11
VELOCITY = 110

# (note, start tick, length in ticks): a rising three-note bell call, the last held.
NOTES = [(72, 0, 480), (76, 240, 480), (79, 480, 960)]


def variable_length(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, (value & 0x7F) | 0x80)
        value >>= 7
    return bytes(out)


def track_events():
    events = []
    for note, start, length in NOTES:
        events.append((start, bytes([0x90, note, VELOCITY])))
        events.append((start + length, bytes([0x80, note, 0])))
    events.sort(key=lambda e: (e[0], e[1][0] == 0x90))
    data = bytearray()
    data += variable_length(0) + b"\xFF\x51\x03" + TEMPO_US_PER_QUARTER.to_bytes(3, "big")
    data += variable_length(0) + bytes([0xC0, PROGRAM_VIBRAPHONE])
    now = 0
    for tick, message in events:
        data += variable_length(tick - now) + message
        now = tick
    data += variable_length(0) + b"\xFF\x2F\x00"
    return bytes(data)


def main():
    track = track_events()
    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS_PER_QUARTER)
    with open(sys.argv[1], "wb") as out:
        out.write(header + b"MTrk" + struct.pack(">I", len(track)) + track)


if __name__ == "__main__":
    main()
