#!/usr/bin/python3
"""Cuts the game's fonts down to the characters it can show.

The text font keeps printable ASCII (numbers, names and every label of the
game are made of it) plus any other character found in a string literal of
the game's sources or in the shipped JSON (scene settings, the sample
catalogue); the icon font keeps the icons the sources name (private-use code
points, written as \\uXXXX). Usage:

    font_subset.py SOURCE_ROOT OUT_FONTS_FOLDER      # writes both fonts
    font_subset.py SOURCE_ROOT --list                 # prints the two sets

Runs on Debian's Python, which has fontTools (package python3-fonttools).
"""
import json
import pathlib
import re
import sys

from fontTools import subset

TEXT_FONT = "assets/fonts/DejaVuSans.ttf"
BOLD_FONT = "assets/fonts/DejaVuSans-Bold.ttf"
ICON_FONT = "assets/fonts/fontawesome-webfont.ttf"
# Folders whose string literals may reach the screen.
SOURCE_FOLDERS = ["app", "game", "screens", "scenes", "crosspromotion", "ads", "engine/ui",
                  "platform/ads"]
JSON_FILES = ["assets/scene.json"]
JSON_FOLDERS = ["assets/crosspromotion"]
PRIVATE_USE = range(0xE000, 0xF900)
# The replacement character is what a malformed label decodes to.
ALWAYS = set(range(0x20, 0x7F)) | {0xFFFD}

LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
ESCAPE = re.compile(r"\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})")


def literal_characters(text):
    found = set()
    for literal in LITERAL.findall(text):
        for match in ESCAPE.finditer(literal):
            found.add(int(match.group(1) or match.group(2), 16))
        for char in ESCAPE.sub("", literal):
            if ord(char) >= 0x80:
                found.add(ord(char))
    return found


def json_characters(value):
    found = set()
    if isinstance(value, str):
        found |= {ord(c) for c in value}
    elif isinstance(value, list):
        for item in value:
            found |= json_characters(item)
    elif isinstance(value, dict):
        for key, item in value.items():
            found |= json_characters(key) | json_characters(item)
    return found


def gather(root):
    found = set()
    for folder in SOURCE_FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in (".cpp", ".h"):
                found |= literal_characters(path.read_text(encoding="utf-8"))
    json_paths = [root / name for name in JSON_FILES]
    for folder in JSON_FOLDERS:
        json_paths += sorted((root / folder).rglob("*.json"))
    for path in json_paths:
        found |= json_characters(json.loads(path.read_text(encoding="utf-8")))
    icons = {c for c in found if c in PRIVATE_USE}
    text = {c for c in found if c not in PRIVATE_USE and c >= 0x20} | ALWAYS
    return text, icons


def cut(source, target, codepoints):
    options = subset.Options()
    options.layout_features = ["kern"]
    options.legacy_kern = True  # the renderer reads the kern table
    options.hinting = False     # glyphs are rasterised without hints
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6]
    options.notdef_outline = True
    options.drop_tables += ["FFTM"]
    font = subset.load_font(str(source), options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(codepoints))
    subsetter.subset(font)
    target.parent.mkdir(parents=True, exist_ok=True)
    subset.save_font(font, str(target), options)


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    root = pathlib.Path(argv[1])
    text, icons = gather(root)
    if argv[2] == "--list":
        print("text:", "".join(chr(c) for c in sorted(text)))
        print("icons:", " ".join("U+%04X" % c for c in sorted(icons)))
        return 0
    out = pathlib.Path(argv[2])
    cut(root / TEXT_FONT, out / pathlib.Path(TEXT_FONT).name, text)
    # Titles and numbers use the bold face, with the same characters.
    cut(root / BOLD_FONT, out / pathlib.Path(BOLD_FONT).name, text)
    cut(root / ICON_FONT, out / pathlib.Path(ICON_FONT).name, icons)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
