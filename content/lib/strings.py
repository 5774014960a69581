"""Builds "td/strings.csv" from content/text/strings_en.txt and checks it against the table grammar
and the fonts (every character of every text must have a glyph in the body font)."""

import os

from common import CONTENT, write_text

ESCAPES = {"{nbsp}": "\u00a0"}


def parse(path):
    entries = []
    seen = {}
    errors = []
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            line = raw.rstrip("\n").rstrip("\r")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            where = "%s:%d" % (os.path.basename(path), n)
            if line.count(";") != 1:
                errors.append("%s: needs exactly one ';'" % where)
                continue
            key, text = line.split(";")
            if key != key.strip(" \t") or text != text.strip(" \t"):
                errors.append("%s: spaces around the key or the text are trimmed by the game; use {nbsp}" % where)
            if not key or any(c.isspace() for c in key):
                errors.append("%s: bad key %r" % (where, key))
            if key in seen:
                errors.append("%s: key %s already on line %d" % (where, key, seen[key]))
            seen[key] = n
            for esc, ch in ESCAPES.items():
                text = text.replace(esc, ch)
            if "{" in text or "}" in text:
                errors.append("%s: unknown escape in %r" % (where, text))
            entries.append((key, text))
    return entries, errors


def check_glyphs(entries, glyphs):
    errors = []
    for key, text in entries:
        shown = text.replace("\\n", "")
        missing = sorted({c for c in shown if ord(c) not in glyphs})
        if missing:
            errors.append("%s: no glyph for %s" % (key, " ".join("U+%04X" % ord(c) for c in missing)))
    return errors


def build(out_path, glyphs=None):
    entries, errors = parse(os.path.join(CONTENT, "text", "strings_en.txt"))
    if glyphs is not None:
        errors += check_glyphs(entries, glyphs)
    if errors:
        raise ValueError("strings:\n  " + "\n  ".join(errors))
    # Every line ends with a line break: the game appends missing keys at the end of the file.
    write_text(out_path, "".join("%s;%s\n" % e for e in entries))
    return len(entries)
