#!/usr/bin/env python3
"""The licence notices of what the artefacts ship, from one source.

docs/copyright, in Debian's machine-readable copyright format, names every
part of the programs with its copyright and licence; each Files paragraph
says in X-Ships-In which artefacts carry it (deb, zip).

  notices.py deb OUTPUT    the Debian package's copyright file: the deb's
                           paragraphs and the licences they use, X- fields left out
  notices.py zip OUTPUT    the Windows zip's LICENSE.txt, as plain text with
                           Windows line ends: our licence, then each part's notice
"""

import pathlib
import sys
import textwrap

ROOT = pathlib.Path(__file__).resolve().parents[2]
SOURCE = ROOT / "docs" / "copyright"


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


def plain(value):
    """A field's continuation lines as text: ' .' is an empty line."""
    lines = value.split("\n")
    return "\n".join("" if line.strip() == "." else line[1:] for line in lines)


def licenceName(paragraph):
    return (field(paragraph, "License") or "").split("\n")[0]


def standaloneLicences(parts):
    return [p for p in parts if not field(p, "Files") and field(p, "License")]


def debCopyright(parts):
    header, rest = parts[0], parts[1:]
    files = [p for p in rest if field(p, "Files") and "deb" in field(p, "X-Ships-In").split()]
    used = {licenceName(p) for p in files}
    licences = [p for p in standaloneLicences(parts) if licenceName(p) in used]
    out = []
    for paragraph in [header] + files + licences:
        out.append("\n".join(f"{key}: {value}" if not value.startswith("\n") else f"{key}:{value}"
                             for key, value in paragraph if not key.startswith("X-")))
    return "\n\n".join(out) + "\n"


def licenceText(parts, paragraph):
    value = field(paragraph, "License")
    name, _, text = value.partition("\n")
    if not text:
        standalone = next(p for p in standaloneLicences(parts) if licenceName(p) == name)
        text = field(standalone, "License").partition("\n")[2]
    return name, plain(text)


def zipLicence(parts):
    ours = (ROOT / "LICENSE").read_text(encoding="utf-8").rstrip("\n")
    out = [ours, "", "", "The programs carry code of others, under these notices.", ""]
    for paragraph in parts[1:]:
        if not field(paragraph, "Files") or "zip" not in field(paragraph, "X-Ships-In").split():
            continue
        if field(paragraph, "X-Name") == "voska-editor":
            continue
        title = field(paragraph, "X-Name")
        out += ["", title, "-" * len(title)]
        comment = field(paragraph, "Comment")
        if comment:
            out.append(textwrap.fill(" ".join(comment.split()), 76))
        copyright = field(paragraph, "Copyright").split("\n")
        out.append("Copyright " + copyright[0])
        out += ["Copyright " + line.strip() for line in copyright[1:]]
        name, text = licenceText(parts, paragraph)
        out += [f"Licence: {name}", "", text.strip("\n")]
    return "\n".join(line.rstrip() for line in out) + "\n"


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("deb", "zip"):
        sys.exit(__doc__)
    parts = paragraphs(SOURCE.read_text(encoding="utf-8"))
    output = pathlib.Path(sys.argv[2])
    if sys.argv[1] == "deb":
        output.write_text(debCopyright(parts), encoding="utf-8")
    else:
        output.write_bytes(zipLicence(parts).replace("\n", "\r\n").encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
