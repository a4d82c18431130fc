#!/usr/bin/env python3
"""archive.py zip|tar OUTPUT FOLDER --mtime EPOCH: packs FOLDER as the one
folder of a zip or a tar.gz, so that the same files give the same bytes.

Entries come in the order of their names, each with the time EPOCH
(SOURCE_DATE_EPOCH), owned by root (uid and gid 0), mode 755 for folders
and programs and 644 for the rest; nothing of the machine that packed them
(user, umask, the files' own times) reaches the archive. The tar.gz is
compressed as gzip -9n compresses: the best compression, no name and no
time in its header.
"""

import argparse
import gzip
import io
import pathlib
import stat
import sys
import tarfile
import time
import zipfile

# The earliest time a zip entry can hold.
ZIP_EPOCH = 315532800


def entries(folder):
    """(name in the archive, path) for the folder and everything in it, in
    the order of their names; only folders and regular files."""
    top = folder.name
    found = [(top, folder)]
    for path in sorted(folder.rglob("*"), key=lambda p: p.relative_to(folder).as_posix()):
        if path.is_symlink() or not (path.is_dir() or path.is_file()):
            sys.exit(f"archive.py: {path} is neither a folder nor a regular file")
        found.append((f"{top}/{path.relative_to(folder).as_posix()}", path))
    return found


def mode(path):
    executable = path.is_dir() or path.stat().st_mode & 0o111
    return 0o755 if executable else 0o644


def writeZip(output, folder, mtime):
    stamp = time.gmtime(max(mtime, ZIP_EPOCH))[:6]
    with zipfile.ZipFile(output, "w") as archive:
        for name, path in entries(folder):
            info = zipfile.ZipInfo(name + "/" if path.is_dir() else name, stamp)
            info.create_system = 3  # Unix, so that the modes below count
            kind = stat.S_IFDIR if path.is_dir() else stat.S_IFREG
            info.external_attr = (kind | mode(path)) << 16
            if path.is_dir():
                info.external_attr |= 0x10  # the DOS folder bit
                archive.writestr(info, b"")
            else:
                info.compress_type = zipfile.ZIP_DEFLATED
                archive.writestr(info, path.read_bytes(), compresslevel=9)


def writeTar(output, folder, mtime):
    packed = io.BytesIO()
    with tarfile.open(fileobj=packed, mode="w", format=tarfile.USTAR_FORMAT) as archive:
        for name, path in entries(folder):
            info = tarfile.TarInfo(name)
            info.mtime = mtime
            info.mode = mode(path)
            info.uid = info.gid = 0
            info.uname = info.gname = "root"
            if path.is_dir():
                info.type = tarfile.DIRTYPE
                archive.addfile(info)
            else:
                data = path.read_bytes()
                info.size = len(data)
                archive.addfile(info, io.BytesIO(data))
    with open(output, "wb") as out, gzip.GzipFile(filename="", mode="wb", fileobj=out, compresslevel=9,
                                                   mtime=0) as compressed:
        compressed.write(packed.getvalue())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("kind", choices=("zip", "tar"))
    parser.add_argument("output", type=pathlib.Path)
    parser.add_argument("folder", type=pathlib.Path)
    parser.add_argument("--mtime", required=True, help="the entries' time, in seconds since 1970 (SOURCE_DATE_EPOCH)")
    args = parser.parse_args()
    if not args.mtime.isdigit():
        parser.error(f"--mtime must be a number of seconds, not {args.mtime!r}")
    if not args.folder.is_dir():
        parser.error(f"{args.folder} is not a folder")
    (writeZip if args.kind == "zip" else writeTar)(args.output, args.folder, int(args.mtime))
    return 0


if __name__ == "__main__":
    sys.exit(main())
