#!/usr/bin/python3
"""Copies the content folder for the browser build, lighter: WAV sounds encoded as Ogg Vorbis,
pictures compressed harder.

usage: pack_content.py CONTENT OUT STAMP

The page downloads every byte it packs, and the WAVs were most of them. The game finds a sound
by name without its extension, so an .ogg stands in for its .wav; the encoder keeps the sample
rate and the sample count, and so each sound's length. A fixed stream serial number keeps the
output the same on every build. A PNG keeps its colour type, bit depth and palette, and so every
pixel as the game decodes it: only its compressed stream is made anew. OUT is made afresh; STAMP
is touched last, for the build's dependency on the whole folder.
"""
import os
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

# Vorbis quality 4 (about 64 kb/s mono): no audible loss on the synthesised sounds and music.
QUALITY = "4"


def pack(source, target):
    stem, extension = os.path.splitext(target)
    if extension == ".wav":
        subprocess.run(["oggenc", "-Q", "-q", QUALITY, "-s", "1", "-o", stem + ".ogg", source],
                       check=True)
        return
    shutil.copyfile(source, target)
    if extension == ".png":
        subprocess.run(["optipng", "-quiet", "-o2", "-nc", "-nb", "-np", target], check=True)


content, out, stamp = sys.argv[1:]
shutil.rmtree(out, ignore_errors=True)
jobs = []
for folder, _, files in os.walk(content):
    target = os.path.join(out, os.path.relpath(folder, content))
    os.makedirs(target, exist_ok=True)
    jobs += [(os.path.join(folder, name), os.path.join(target, name)) for name in files]
with ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as workers:
    for done in workers.map(lambda job: pack(*job), jobs):
        pass
with open(stamp, "w", encoding="utf-8") as done:
    done.write("packed\n")
