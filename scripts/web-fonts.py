#!/usr/bin/python3
"""Writes the web build's fonts: the desktop's Chinese and Latin fonts cut down
to the characters the game can show, so the page downloads a few hundred
kilobytes instead of megabytes.

The characters are every character of the shipped content (tables, scenes,
templates, layouts) and of the game's sources (the texts written in code), and
printable ASCII. A text the game builds from other characters would show
without those glyphs: add them to EXTRA below.

usage: web-fonts.py OUT_DIR   (writes OUT_DIR/DroidSansFallbackFull.ttf and OUT_DIR/DejaVuSans.ttf)
"""
import json
import logging
import pathlib
import sys

from fontTools import subset

ROOT = pathlib.Path(__file__).resolve().parent.parent
FONTS = {
    "DroidSansFallbackFull.ttf": "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    "DejaVuSans.ttf": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
}
SOURCE_FOLDERS = ["engine", "data", "framework", "sdk", "game", "panels", "bots", "app"]
SOURCE_SUFFIXES = {".cpp", ".h"}
# Punctuation a number or a notice may use even where no table has it yet.
EXTRA = "0123456789０１２３４５６７８９：，。！？、；（）《》“”‘’…—·%％+-×÷/秒"


def text_files():
    for path in sorted((ROOT / "content").rglob("*")):
        if path.is_file() and not path.suffix.lower() in {".wav", ".png", ".ttf", ".py", ".sh"}:
            yield path
    for folder in SOURCE_FOLDERS:
        for path in sorted((ROOT / folder).rglob("*")):
            if path.is_file() and path.suffix in SOURCE_SUFFIXES:
                yield path


def json_texts(value):
    """Every string of a JSON document, so that characters written as escapes count too."""
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from json_texts(item)
    elif isinstance(value, list):
        for item in value:
            yield from json_texts(item)


def characters():
    found = set(chr(c) for c in range(0x20, 0x7F)) | set(EXTRA)
    for path in text_files():
        try:
            text = path.read_text(encoding="utf-8")
        except UnicodeDecodeError:
            continue  # a binary file: it shows no text
        found |= set(text)
        if path.suffix == ".json":
            try:
                for part in json_texts(json.loads(text)):
                    found |= set(part)
            except ValueError:
                pass  # not JSON after all: its characters are counted as text
    return sorted(c for c in found if c.isprintable())


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    # Tables the subsetter leaves out (FFTM, a time stamp) are not worth a warning.
    logging.getLogger("fontTools.subset").setLevel(logging.ERROR)
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    text = "".join(characters())
    for name, source in FONTS.items():
        options = subset.Options()
        options.layout_features = ["*"]
        options.name_IDs = ["*"]
        options.notdef_outline = True
        font = subset.load_font(source, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=text)
        subsetter.subset(font)
        subset.save_font(font, str(out / name), options)
    print(f"web-fonts: {len(text)} characters into {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
