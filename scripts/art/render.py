#!/usr/bin/env python3
"""Renders SVGs through SDL2_image, the game's own SVG reader, to PNG, so you see a
picture exactly as the game draws it (rsvg-convert draws a few things the game does
not). Needs libSDL2_image and ImageMagick's convert.

    python3 scripts/art/render.py assets/pictures/room/walls/N.svg /tmp/N.png [more pairs]
"""

import ctypes
import os
import subprocess
import sys
import tempfile


def main(args):
    if len(args) < 2 or len(args) % 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    sdl = ctypes.CDLL("libSDL2-2.0.so.0")
    img = ctypes.CDLL("libSDL2_image-2.0.so.0")
    img.IMG_Load.restype = ctypes.c_void_p
    img.IMG_Load.argtypes = [ctypes.c_char_p]
    sdl.SDL_RWFromFile.restype = ctypes.c_void_p
    sdl.SDL_SaveBMP_RW.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int]
    sdl.SDL_FreeSurface.argtypes = [ctypes.c_void_p]
    failed = 0
    with tempfile.TemporaryDirectory() as tmp:
        for src, dst in zip(args[0::2], args[1::2]):
            surf = img.IMG_Load(src.encode())
            if not surf:
                print(f"{src}: the game's reader could not load it", file=sys.stderr)
                failed += 1
                continue
            bmp = os.path.join(tmp, "out.bmp")
            rw = sdl.SDL_RWFromFile(bmp.encode(), b"wb")
            sdl.SDL_SaveBMP_RW(surf, rw, 1)
            sdl.SDL_FreeSurface(surf)
            subprocess.run(["convert", bmp, dst], check=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
