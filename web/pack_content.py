#!/usr/bin/python3
"""Copies the content folder for the browser build, its WAV sounds encoded as Ogg Vorbis.

usage: pack_content.py CONTENT OUT STAMP

The page downloads every byte it packs, and the WAVs were most of them. The game finds a sound
by name without its extension, so an .ogg stands in for its .wav; the encoder keeps the sample
rate and the sample count, and so each sound's length. A fixed stream serial number keeps the
output the same on every build. OUT is made afresh; STAMP is touched last, for the build's
dependency on the whole folder.
"""
import os
import shutil
import subprocess
import sys

# Vorbis quality 4 (about 64 kb/s mono): no audible loss on the synthesised sounds and music.
QUALITY = "4"

content, out, stamp = sys.argv[1:]
shutil.rmtree(out, ignore_errors=True)
for folder, _, files in os.walk(content):
    target = os.path.join(out, os.path.relpath(folder, content))
    os.makedirs(target, exist_ok=True)
    for name in files:
        source = os.path.join(folder, name)
        stem, extension = os.path.splitext(name)
        if extension == ".wav":
            subprocess.run(["oggenc", "-Q", "-q", QUALITY, "-s", "1", "-o",
                            os.path.join(target, stem + ".ogg"), source], check=True)
        else:
            shutil.copyfile(source, os.path.join(target, name))
with open(stamp, "w", encoding="utf-8") as done:
    done.write("packed\n")
