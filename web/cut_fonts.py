#!/usr/bin/python3
"""Cuts the game's font to exactly the characters of its texts.

The texts are the string values of the scene files (captions, hint pages)
and of the shipped configuration (the house ads' game names), the string
literals of the game's code (share texts, numbers shown),
plus printable ASCII for what the game composes at run time. The regular and
bold faces of Noto Sans CJK JP are cut to them, and the build fails, naming
file and line, when a text uses a character that the cut font lacks.

    web/cut_fonts.py SOURCE_ROOT OUT_DIR
"""
import os
import re
import subprocess
import sys

from fontTools.ttLib import TTFont

FACES = {
    "Regular.otf": "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "Bold.otf": "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
}
JP_INDEX = 0  # Noto Sans CJK JP in the collections
CODE_DIRS = ["state", "frames", "inventory", "panels", "room", "hints", "screens", "ads", "share",
             "presentation", "engine", "app"]
YAML_STRING = re.compile(r'"((?:[^"\\]|\\.)*)"|\'((?:[^\']|\'\')*)\'|:\s+([^\s"\'#{\[][^#{}\[\],]*)')
CPP_STRING = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def strings(folder, suffixes, comment, pattern):
    """(file, line, text) of each string that `pattern` finds in the files
    under `folder`, outside whole-line comments."""
    for where, _, files in os.walk(folder):
        for name in sorted(files):
            if not name.endswith(suffixes):
                continue
            path = os.path.join(where, name)
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    if line.lstrip().startswith(comment):
                        continue
                    for m in pattern.finditer(line):
                        yield path, number, next(g for g in m.groups() if g is not None)


def texts(root):
    """(file, line, text) of every text the game can show."""
    yield from strings(os.path.join(root, "assets", "scenes"), (".yaml",), "#", YAML_STRING)
    yield from strings(os.path.join(root, "config"), (".yaml",), "#", YAML_STRING)
    for d in CODE_DIRS:
        yield from strings(os.path.join(root, d), (".cpp", ".h"), "//", CPP_STRING)


def shown(ch):
    """Characters that are drawn (not line breaks or other controls)."""
    return ch >= " " and ch not in "\u200b\ufeff"


def main():
    root, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    used = {chr(c) for c in range(0x20, 0x7F)}
    where = {}
    for path, number, text in texts(root):
        for ch in text:
            if shown(ch):
                used.add(ch)
                where.setdefault(ch, (path, number))
    chars = "".join(sorted(used))
    chars_file = os.path.join(out, "chars.txt")
    with open(chars_file, "w", encoding="utf-8") as f:
        f.write(chars)
    missing = {}
    for name, source in FACES.items():
        target = os.path.join(out, name)
        subprocess.run(["pyftsubset", source, f"--font-number={JP_INDEX}", f"--text-file={chars_file}",
                        f"--output-file={target}", "--layout-features=*",
                        "--name-IDs=*"], check=True)
        cmap = TTFont(target).getBestCmap()
        for ch in chars:
            if ord(ch) not in cmap:
                missing.setdefault(ch, set()).add(name)
    if missing:
        for ch, faces in sorted(missing.items()):
            path, number = where.get(ch, ("(printable ASCII)", 0))
            print(f"{os.path.relpath(path, root)}:{number}: the character {ch!r} (U+{ord(ch):04X}) is not in "
                  f"the cut font ({', '.join(sorted(faces))})", file=sys.stderr)
        sys.exit(1)
    sizes = ", ".join(f"{n} {os.path.getsize(os.path.join(out, n)) // 1024} KiB" for n in FACES)
    print(f"Fonts cut to {len(chars)} characters: {sizes}")


if __name__ == "__main__":
    main()
