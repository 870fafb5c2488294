#!/usr/bin/env python3
"""Writes a pseudo-translation of Tabrino's texts, for looking at layouts.

    scripts/pseudo-translation.py <any tabrino_<lang>.ts> <out .ts>

Every source text becomes "[Ŝéţţîñĝš·····]": accented letters, and dots
that make it 40 % longer, as German and French texts run. Placeholders
(%1), markup (<a href="…">) and line breaks stay as they are, so the
texts still work where the program fills them in.
"""
import math
import re
import sys
import xml.etree.ElementTree as ET

ACCENTS = dict(zip(
    "ABCDEGHIJKLNOPRSTUWYZabcdeghijklnoprstuwyz",
    "ÅƁÇĎÉĜĤÎĴĶĹÑÖÞŔŜŢÛŴÝŽåƀçďéĝĥîĵķĺñöþŕšţûŵýž"))
# Kept whole: placeholders, markup and entities.
KEEP = re.compile(r"%\d+|<[^>]*>|&[a-z]+;")


def pseudo(text):
    out = []
    position = 0
    for match in KEEP.finditer(text):
        out.append("".join(ACCENTS.get(c, c) for c in text[position:match.start()]))
        out.append(match.group(0))
        position = match.end()
    out.append("".join(ACCENTS.get(c, c) for c in text[position:]))
    visible = len(KEEP.sub("", text))
    return "[" + "".join(out) + "·" * max(0, math.ceil(visible * 0.4) - 2) + "]"


def main(source, target):
    tree = ET.parse(source)
    root = tree.getroot()
    root.set("language", "en")
    for message in root.iter("message"):
        translation = message.find("translation")
        translation.attrib.clear()
        translation.text = pseudo(message.find("source").text or "")
    tree.write(target, encoding="utf-8", xml_declaration=True)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    import os
    os.makedirs(os.path.dirname(os.path.abspath(sys.argv[2])), exist_ok=True)
    main(sys.argv[1], sys.argv[2])
