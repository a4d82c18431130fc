#!/usr/bin/env python3
"""The licence notices of what the artefacts ship, from one source.

docs/copyright, in Debian's machine-readable copyright format, holds our
Files paragraph, one paragraph for each part of others' code the programs
carry (its name in X-Name, its copyright lines in X-Copyright, its licence's
name in License, what it is and where it goes in Comment, and in X-Ships-In
the artefacts that carry it: deb, zip, tar), and the stand-alone License
paragraphs with the licences' texts. X-Text-File names a file of the build
machine whose text the plain notices add (the full LGPL, Debian's notices of
the C library). {{NAME}} in a field is a value given with --define, or
{{contact}}, the Upstream-Contact.

  notices.py deb OUTPUT    the Debian package's copyright file: the header,
                           our Files paragraph, and one stand-alone License
                           paragraph for each licence used, whose Comment
                           names the parts under it and their copyright
                           (code not in this tree has no Files paragraph)
  notices.py zip OUTPUT    the Windows zip's LICENSE.txt, as plain text with
                           Windows line ends: our licence, then each part's notice
  notices.py tar OUTPUT    the portable Linux archive's LICENSE, the same as
                           plain text with Linux line ends
  --define NAME=VALUE      a value for {{NAME}}
"""

import argparse
import pathlib
import re
import sys
import textwrap

ROOT = pathlib.Path(__file__).resolve().parents[2]
SOURCE = ROOT / "docs" / "copyright"
WIDTH = 76


def paragraphs(text):
    """Each paragraph as a list of (field, value) in order; a value's
    continuation lines keep their leading space."""
    result = []
    for block in text.strip("\n").split("\n\n"):
        fields = []
        for line in block.splitlines():
            if line.startswith((" ", "\t")):
                name, value = fields[-1]
                fields[-1] = (name, value + "\n" + line)
            else:
                name, _, value = line.partition(":")
                fields.append((name, value.strip()))
        result.append(fields)
    return result


def field(paragraph, name):
    return next((value for key, value in paragraph if key == name), None)


def lines(value):
    """A field's value as its lines, continuation lines without their space."""
    first, *rest = value.split("\n")
    return ([first] if first else []) + [line[1:] for line in rest]


def plain(value):
    """A field's continuation lines as text: ' .' is an empty line."""
    return "\n".join("" if line.strip() == "." else line for line in lines(value)[1:])


def licenceName(paragraph):
    return (field(paragraph, "License") or "").split("\n")[0]


def standaloneLicences(parts):
    return [p for p in parts if not field(p, "Files") and not field(p, "X-Name") and field(p, "License")]


def shippedParts(parts, artefact):
    return [p for p in parts if field(p, "X-Name") and artefact in field(p, "X-Ships-In").split()]


def copyrightLines(paragraph):
    return ["Copyright " + line.strip() for line in lines(field(paragraph, "X-Copyright"))]


def licenceOf(parts, name):
    found = [p for p in standaloneLicences(parts) if licenceName(p) == name]
    if len(found) != 1:
        sys.exit(f"notices.py: docs/copyright has {len(found)} stand-alone License paragraphs for {name}")
    return found[0]


def wrapped(text, width=WIDTH):
    return textwrap.wrap(" ".join(text.split()), width, break_long_words=False, break_on_hyphens=False)


def debCopyright(parts):
    header, ours = parts[0], parts[1]
    shipped = shippedParts(parts, "deb")
    names = [licenceName(ours)] + [licenceName(p) for p in shipped]
    out = []
    for paragraph in (header, ours):
        out.append("\n".join(f"{key}: {value}" if not value.startswith("\n") else f"{key}:{value}"
                             for key, value in paragraph if not key.startswith("X-")))
    for name in dict.fromkeys(names):
        licence = licenceOf(parts, name)
        text = "\n".join(f"{key}: {value}" for key, value in licence if not key.startswith("X-"))
        comment = []
        if name == licenceName(ours):
            comment += wrapped("The licence of voska-editor itself (Files: * above).", WIDTH - 1)
        for part in (p for p in shipped if licenceName(p) == name):
            if comment:
                comment.append(".")
            comment += wrapped(" ".join(lines(field(part, "Comment"))), WIDTH - 1)
            comment += copyrightLines(part)
        out.append(text + "\nComment: " + "\n ".join(comment))
    return "\n\n".join(out) + "\n"


def textFile(paragraph):
    name = field(paragraph, "X-Text-File")
    if not name:
        return []
    path = pathlib.Path(name)
    if not path.is_file():
        sys.exit(f"notices.py: {path} is not here (the build machine's copy of it goes into the notices)")
    return ["", f"Debian's {path}:", "", path.read_text(encoding="utf-8").strip("\n")]


def plainLicence(parts, artefact):
    ours = (ROOT / "LICENSE").read_text(encoding="utf-8").rstrip("\n")
    out = [ours, "", "", "The programs carry code of others, under these notices.", ""]
    for part in shippedParts(parts, artefact):
        title = field(part, "X-Name")
        out += ["", title, "-" * len(title)]
        out += wrapped(" ".join(lines(field(part, "Comment"))))
        out += copyrightLines(part)
        licence = licenceOf(parts, licenceName(part))
        out += [f"Licence: {licenceName(part)}", "", plain(field(licence, "License")).strip("\n")]
        out += textFile(part) + textFile(licence)
    return "\n".join(line.rstrip() for line in out) + "\n"


def resolved(parts, artefact, values):
    """The paragraphs with each {{NAME}} replaced, in those that the
    artefact uses: a part that it does not carry may ask for other values."""
    def value(match):
        if match.group(1) not in values:
            sys.exit(f"notices.py: docs/copyright asks for {{{{{match.group(1)}}}}}: give it with --define")
        return values[match.group(1)]

    def used(paragraph):
        return not field(paragraph, "X-Name") or artefact in field(paragraph, "X-Ships-In").split()
    return [[(key, re.sub(r"\{\{(\w+)\}\}", value, text)) for key, text in p] if used(p) else p for p in parts]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("artefact", choices=("deb", "zip", "tar"))
    parser.add_argument("output", type=pathlib.Path)
    parser.add_argument("--define", action="append", default=[], metavar="NAME=VALUE")
    args = parser.parse_args()
    values = {}
    for definition in args.define:
        name, equals, value = definition.partition("=")
        if not equals or not re.fullmatch(r"\w+", name) or not value:
            parser.error(f"--define wants NAME=VALUE, not {definition!r}")
        values[name] = value
    parts = paragraphs(SOURCE.read_text(encoding="utf-8"))
    values.setdefault("contact", field(parts[0], "Upstream-Contact"))
    parts = resolved(parts, args.artefact, values)
    if args.artefact == "deb":
        args.output.write_text(debCopyright(parts), encoding="utf-8")
    elif args.artefact == "zip":
        args.output.write_bytes(plainLicence(parts, "zip").replace("\n", "\r\n").encode("utf-8"))
    else:
        args.output.write_text(plainLicence(parts, "tar"), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
