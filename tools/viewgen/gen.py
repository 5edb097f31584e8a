#!/usr/bin/env python3
"""Writes the board and dice views' and the match screen's data (templates, animators, palette, the gameplay
scene) under assets/resources.

    gen.py ROOT            write the files
    gen.py --check ROOT    exit 1, naming the files, when the committed files differ from what would be written

Each view module (board.py, dice.py, gameplay.py) has generate(out, root); out.write(path, obj) takes a
resource path without ".json" and refuses a path written twice; root is the resource folder, whose data set
(faces and dice) it may read.
"""
import importlib
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # its modules leave nothing behind in the source tree

# The match screen's scene comes after the views it holds.
MODULES = ["board", "dice", "tutorial", "gameplay", "deck_thumbs"]


class Output:
    def __init__(self):
        self.files = {}

    def write(self, path, obj):
        assert path not in self.files, path
        self.files[path] = json.dumps(obj, indent=1) + "\n"


def generate(root):
    out = Output()
    for name in MODULES:
        importlib.import_module(name).generate(out, root)
    return out.files


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    if len(args) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    root = args[0]
    files = generate(root)
    stale = []
    for path, text in sorted(files.items()):
        full = os.path.join(root, path + ".json")
        if check:
            try:
                with open(full) as f:
                    if f.read() != text:
                        stale.append(path)
            except OSError:
                stale.append(path)
            continue
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)
    if check:
        for path in stale:
            print("differs from the generator: " + path, file=sys.stderr)
        return 1 if stale else 0
    print("view files", len(files))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
