#!/usr/bin/python3
"""Cuts the game's CJK font down to the glyphs its text can use, for the browser build.

usage: subset_font.py FULL_FONT SOURCE_LIST OUT

SOURCE_LIST names the content and code files, one a line: every character the game shows is
written in one of them. The first face of the collection keeps printable ASCII and those
characters, and is written as a collection of one face, so the game finds it under the name and
in the folder where it finds the full font on a desktop.
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

full_font, source_list, out = sys.argv[1:]
text = ""
with open(source_list, encoding="utf-8") as sources:
    for name in sources.read().split("\n"):
        if name:
            with open(name, encoding="utf-8") as source:
                text += source.read()

options = subset.Options()
options.font_number = 0
font = subset.load_font(full_font, options, lazy=False)
subsetter = subset.Subsetter(options)
subsetter.populate(text=text, unicodes=range(0x20, 0x7F))
subsetter.subset(font)
collection = TTCollection()
collection.fonts = [font]
collection.save(out)
