#!/usr/bin/env python3
"""compile-flags.py BUILD FLAG...: fails unless every source of the programs
that the build compiled (all but tests/ and bench/) was compiled with every
FLAG, as its compile_commands.json (CMAKE_EXPORT_COMPILE_COMMANDS) records
the commands. Prints how many commands it read; for a command that lacks a
flag, prints the source and the flags it lacks."""

import json
import pathlib
import shlex
import sys


def sourceFolder(build):
    for line in (build / "CMakeCache.txt").read_text(encoding="utf-8").splitlines():
        if line.startswith("CMAKE_HOME_DIRECTORY:"):
            return pathlib.Path(line.partition("=")[2])
    sys.exit(f"compile-flags.py: {build}/CMakeCache.txt names no source folder")


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    build = pathlib.Path(sys.argv[1])
    wanted = sys.argv[2:]
    commands = build / "compile_commands.json"
    if not commands.is_file():
        sys.exit(f"compile-flags.py: {commands} is missing: the build records no compile commands")
    source = sourceFolder(build)
    read = 0
    lacking = []
    for entry in json.loads(commands.read_text(encoding="utf-8")):
        path = pathlib.Path(entry["file"])
        relative = path.relative_to(source) if path.is_relative_to(source) else path
        if relative.parts[0] in ("tests", "bench"):
            continue
        read += 1
        arguments = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
        missing = [flag for flag in wanted if flag not in arguments]
        if missing:
            lacking.append(f"{relative}: {' '.join(missing)}")
    if read == 0:
        sys.exit(f"compile-flags.py: {commands} holds no command for the programs")
    if lacking:
        sys.exit(f"{build.name}: of {read} compile commands, these lack flags:\n  " + "\n  ".join(lacking))
    print(f"{build.name}: {read} compile commands, each with {' '.join(wanted)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
