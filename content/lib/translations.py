"""Builds the translated string tables "td/strings_<code>.csv" from content/text/strings_<code>.txt
(same grammar as the English source). The game lays a translation over the English table, so a
key a translation lacks still shows its English text; `missing` lists such keys for the translators.
"""

import os
import sys

import strings
from common import CONTENT, write_text

LANGUAGES = ("de", "ru")


def source(code):
    return os.path.join(CONTENT, "text", "strings_%s.txt" % code)


def missing():
    """Keys of the English table absent from each translation, as {code: [keys]}."""
    english = [k for k, _ in strings.parse(os.path.join(CONTENT, "text", "strings_en.txt"))[0]]
    result = {}
    for code in LANGUAGES:
        have = {k for k, _ in strings.parse(source(code))[0]}
        result[code] = [k for k in english if k not in have]
    return result


def build(out, glyphs=None):
    for code in LANGUAGES:
        entries, errors = strings.parse(source(code))
        if glyphs is not None:
            errors += strings.check_glyphs(entries, glyphs)
        if errors:
            raise ValueError("strings_%s:\n  " % code + "\n  ".join(errors))
        write_text(os.path.join(out, "td", "strings_%s.csv" % code), "".join("%s;%s\n" % e for e in entries))
    # A warning, not a failure: other work adds English keys before their translations exist.
    for code, keys in sorted(missing().items()):
        if keys:
            sys.stderr.write("translations: %d keys missing in strings_%s.txt (English shown): %s\n"
                             % (len(keys), code, " ".join(keys)))
