#!/usr/bin/env python3
"""The package lists that scripts/install-packages reads agree with debian/control.

scripts/packages/build.txt holds the Build-Depends of the plain package build, name for name:
every relation that no build profile and no other architecture keeps out (its first
alternative, without version or architecture qualifier), debhelper-compat being package.txt's
debhelper, and nothing else. A relation that only a profile's absence brings in (a test's
"<!nocheck>") is in one of the lists, so the package test can build; one that needs a profile
("<cross>") is not the host's and is not checked. Prints one line per disagreement and exits
with 1 when there is any.
"""

import pathlib
import re
import subprocess
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
lists = root / "scripts" / "packages"
host = subprocess.run(["dpkg", "--print-architecture"], check=True, capture_output=True,
                      text=True).stdout.strip()


def listed(name):
    """The packages of the list called name."""
    words = (line.split()[0] for line in (lists / f"{name}.txt").read_text().splitlines()
             if line.strip() and not line.lstrip().startswith("#"))
    return set(words)


def source_fields():
    """The source paragraph of debian/control, its comment lines left out."""
    fields, name = {}, None
    for line in (root / "debian" / "control").read_text().splitlines():
        if line.startswith("#"):
            continue
        if not line.strip():
            break
        if line[0].isspace():
            fields[name] += " " + line.strip()
        else:
            name, _, value = line.partition(":")
            fields[name] = value.strip()
    return fields


def in_plain_build(relation):
    """Whether a plain build on this machine needs the relation: its architecture list names
    the host (or excludes others), and one of its restriction lists holds negations alone,
    which no profile at all makes true."""
    arches = re.search(r"\[([^]]*)\]", relation)
    if arches:
        names = arches.group(1).split()
        if all(name.startswith("!") for name in names):
            if f"!{host}" in names:
                return False
        elif host not in names:
            return False
    restrictions = re.findall(r"<([^>]*)>", relation)
    return not restrictions or any(
        all(term.startswith("!") for term in terms.split()) for terms in restrictions)


def package(relation):
    name = re.match(r"[a-z0-9][a-z0-9+.-]*", relation.split("|")[0].strip()).group()
    return "debhelper" if name == "debhelper-compat" else name


fields = source_fields()
relations = [r.strip() for field in ("Build-Depends", "Build-Depends-Arch")
             for r in fields.get(field, "").split(",") if r.strip()]
plain = {package(r) for r in relations if in_plain_build(r) and "<" not in r}
tests = {package(r) for r in relations if in_plain_build(r) and "<" in r}
build = listed("build")
others = (path.stem for path in lists.glob("*.txt") if path.stem != "build")
elsewhere = set().union(*(listed(name) for name in others))

problems = [f"debian/control builds with {name}, which build.txt does not list"
            for name in sorted(plain - build - {"debhelper"})]
problems += [f"build.txt lists {name}, which is no Build-Depends of debian/control"
             for name in sorted(build - plain)]
problems += [f"debian/control builds with {name} unless a profile leaves it out, and no list has it"
             for name in sorted(tests - build - elsewhere)]
if "debhelper" in plain and "debhelper" not in elsewhere:
    problems.append("debian/control builds with debhelper-compat, and package.txt lacks debhelper")
print("\n".join(problems) or f"build.txt is the Build-Depends of debian/control ({len(build)})")
sys.exit(1 if problems else 0)
