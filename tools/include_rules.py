#!/usr/bin/env python3
"""Checks the engine's include rules against its library graph.

    tools/include_rules.py RULES SOURCE_DIR

RULES is the file the build writes from cmake/EngineLibraries.cmake
(build/engine-libraries.txt): one line a library, "folder: the folders it
uses". SOURCE_DIR holds platform/. The check fails, listing every fault, when

  - a file of platform/F includes a header of platform/G while the library F
    does not name G among the libraries it uses (a whitelist: what a library
    reaches through another one it must name itself to include);
  - a file includes a private header (platform/G/detail/) of another library;
  - the libraries use each other in a cycle (the cycle is shown);
  - a folder of platform/ is no library, or a library has no folder.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*["<]platform/(\w+)/([\w/.]+)[">]')


def read_rules(path):
    uses = {}
    with open(path) as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            folder, _, rest = line.partition(":")
            uses[folder.strip()] = rest.split()
    return uses


def wrong_includes(uses, platform):
    faults = []
    for folder in sorted(os.listdir(platform)):
        root = os.path.join(platform, folder)
        if not os.path.isdir(root):
            continue
        for dirpath, _, files in sorted(os.walk(root)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, name)
                shown = os.path.relpath(path, os.path.dirname(platform))
                with open(path, errors="replace") as f:
                    for line in f:
                        m = INCLUDE.match(line)
                        if not m or m.group(1) == folder:
                            continue
                        other, header = m.group(1), m.group(2)
                        if header.startswith("detail/"):
                            why = f"a private header of {other}"
                        elif other not in uses.get(folder, []):
                            why = f"{folder} does not use {other}"
                        else:
                            continue
                        faults.append(f"    {shown}: {line.strip()}  ({why})")
    return faults


def cycle(uses):
    """One cycle of the graph as a list of folders, or None."""
    state = {}  # 1: on the current path, 2: done
    path = []

    def visit(f):
        state[f] = 1
        path.append(f)
        for u in uses.get(f, []):
            if state.get(u) == 1:
                return path[path.index(u):] + [u]
            if u not in state:
                found = visit(u)
                if found:
                    return found
        path.pop()
        state[f] = 2
        return None

    for f in sorted(uses):
        if f not in state:
            found = visit(f)
            if found:
                return found
    return None


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    uses = read_rules(sys.argv[1])
    platform = os.path.join(sys.argv[2], "platform")
    report = []
    folders = {f for f in os.listdir(platform) if os.path.isdir(os.path.join(platform, f))}
    for f in sorted(folders - set(uses)):
        report.append(f"platform/{f} is no library")
    for f in sorted(set(uses) - folders):
        report.append(f"the library {f} has no folder")
    for f, us in sorted(uses.items()):
        for u in us:
            if u not in uses:
                report.append(f"{f} uses {u}, which is no library")
    faults = wrong_includes(uses, platform)
    if faults:
        report.append("includes outside the libraries' rules:\n\n" + "\n".join(faults) + "\n")
    loop = cycle(uses)
    if loop:
        report.append("the libraries use each other in a cycle: " + " -> ".join(loop))
    if report:
        print("\n".join(report))
        return 1
    print(f"{len(uses)} libraries, no cycle, every include within its library's rules")
    return 0


if __name__ == "__main__":
    sys.exit(main())
