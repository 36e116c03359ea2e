#!/usr/bin/env python3
"""Encodes a 16-bit WAV file as MPEG layer III through libsndfile (which uses LAME).

sox on Debian cannot write MP3, but libsndfile, which sox already pulls in, can.
Usage: wav_to_mp3.py IN.wav OUT.mp3
"""
import ctypes
import ctypes.util
import sys

SFM_READ = 0x10
SFM_WRITE = 0x20
SF_FORMAT_MPEG = 0x230000
SF_FORMAT_MPEG_LAYER_III = 0x0082
SFC_SET_COMPRESSION_LEVEL = 0x1301


class SfInfo(ctypes.Structure):
    _fields_ = [("frames", ctypes.c_int64), ("samplerate", ctypes.c_int),
                ("channels", ctypes.c_int), ("format", ctypes.c_int),
                ("sections", ctypes.c_int), ("seekable", ctypes.c_int)]


def open_sound(lib, path, mode, info):
    handle = lib.sf_open(path.encode(), mode, ctypes.byref(info))
    if not handle:
        sys.exit(f"{path}: {lib.sf_strerror(None).decode()}")
    return handle


def main():
    lib = ctypes.CDLL(ctypes.util.find_library("sndfile") or "libsndfile.so.1")
    lib.sf_open.restype = ctypes.c_void_p
    lib.sf_open.argtypes = [ctypes.c_char_p, ctypes.c_int, ctypes.c_void_p]
    lib.sf_strerror.restype = ctypes.c_char_p
    lib.sf_strerror.argtypes = [ctypes.c_void_p]
    lib.sf_readf_short.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int64]
    lib.sf_readf_short.restype = ctypes.c_int64
    lib.sf_writef_short.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int64]
    lib.sf_writef_short.restype = ctypes.c_int64
    lib.sf_close.argtypes = [ctypes.c_void_p]

    source_info = SfInfo()
    source = open_sound(lib, sys.argv[1], SFM_READ, source_info)
    target_info = SfInfo(0, source_info.samplerate, source_info.channels,
                         SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 0, 0)
    target = open_sound(lib, sys.argv[2], SFM_WRITE, target_info)

    frames = source_info.frames
    buffer = (ctypes.c_short * (frames * source_info.channels))()
    read = lib.sf_readf_short(source, buffer, frames)
    if lib.sf_writef_short(target, buffer, read) != read:
        sys.exit(f"{sys.argv[2]}: short write")
    lib.sf_close(source)
    lib.sf_close(target)


if __name__ == "__main__":
    main()
