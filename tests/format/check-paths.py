#!/usr/bin/env python3
"""Every path of the tree that the README, a comment or a script names must exist.

Looks at every tracked text file for words that start with one of the tree's top-level
folders (platform/core/FloatEnv.h, tests/window/, .ci/run) and reports each one that is
neither in the tree nor an output that git ignores (a build folder, a package's files).
Paths inside a longer path (build/ci/tests/...) and absolute paths are not the tree's.
Prints one line per missing path and exits with 1 when there is any.
"""

import pathlib
import re
import subprocess
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
top = sorted(p.name for p in root.iterdir() if p.is_dir() and p.name not in (".git", "build"))
path_word = re.compile(
    r"(?<![\w./-])(?:" + "|".join(re.escape(name) for name in top) + r")/[\w./+\\-]*")
skipped = ("tests/data/", "tests/fuzz/corpus/")


def tracked_text_files():
    listing = subprocess.run(["git", "-C", root, "ls-files", "-z"], check=True,
                             capture_output=True).stdout.decode().split("\0")
    for name in filter(None, listing):
        if name.startswith(skipped):
            continue
        try:
            yield name, (root / name).read_text(encoding="utf-8")
        except (UnicodeDecodeError, IsADirectoryError, FileNotFoundError):
            continue


def ignored(path):
    return subprocess.run(["git", "-C", root, "check-ignore", "-q", "--no-index", path],
                          check=False).returncode == 0


missing = []
for name, text in tracked_text_files():
    for number, line in enumerate(text.splitlines(), 1):
        for match in path_word.finditer(line):
            path = match.group().replace("\\", "").rstrip(".,:;")  # a regex's \. is a dot
            if not (root / path).exists() and not ignored(path):
                missing.append(f"{name}:{number}: {path} does not exist")
print("\n".join(missing) or "every path named in the tree exists")
sys.exit(1 if missing else 0)
