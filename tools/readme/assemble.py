#!/usr/bin/env python3
"""The READMEs from one set of fragments, so that they cannot drift apart.

What the repository's README.md and the users' READMEs (the Windows zip's
README.txt, the Debian package's README) all say lives in docs/readme/*.md.

  assemble.py markdown README.md [--check]
      Puts each fragment into README.md between its markers,
          <!-- begin docs/readme/NAME.md -->  ...  <!-- end docs/readme/NAME.md -->
      With --check, changes nothing and fails (exit 1, with a diff) when
      README.md is not what the fragments give.

  assemble.py text TEMPLATE OUTPUT [--crlf] [--define NAME=VALUE ...]
      Writes a plain-text README from TEMPLATE: a line {{NAME.md}} stands
      for that fragment as plain text, and {{NAME}} anywhere for a value
      given with --define. --crlf gives Windows line ends, --bom a byte-order
      mark (older Notepads take UTF-8 for the ANSI code page without one).
"""

import argparse
import difflib
import pathlib
import re
import sys
import textwrap

ROOT = pathlib.Path(__file__).resolve().parents[2]
FRAGMENTS = ROOT / "docs" / "readme"
WIDTH = 78


def fragment(name):
    return (FRAGMENTS / name).read_text(encoding="utf-8").rstrip("\n") + "\n"


# Markdown: the fragments between their markers.

MARKER = re.compile(r"^<!-- (begin|end) docs/readme/([\w.-]+\.md) -->$")


def assembleMarkdown(text):
    out = []
    inside = None
    for number, line in enumerate(text.splitlines(keepends=True), 1):
        match = MARKER.match(line.rstrip("\n"))
        if match and match.group(1) == "begin":
            if inside:
                sys.exit(f"line {number}: {match.group(2)} begins inside {inside}")
            inside = match.group(2)
            out.append(line)
            out.append(fragment(inside))
        elif match:
            if match.group(2) != inside:
                sys.exit(f"line {number}: the end of {match.group(2)} outside it")
            inside = None
            out.append(line)
        elif not inside:
            out.append(line)
    if inside:
        sys.exit(f"{inside} has no end marker")
    return "".join(out)


# Plain text: the little Markdown the fragments use, for a text editor.

def inline(text):
    text = re.sub(r"!\[[^\]]*\]\([^)]*\)", "", text)
    text = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", text)
    text = re.sub(r"\*\*([^*]+)\*\*", r"\1", text)
    text = re.sub(r"`([^`]+)`", r"\1", text)
    return text.strip()


def wrap(text, indent="", hanging=None):
    return textwrap.fill(inline(text), WIDTH, initial_indent=indent,
                         subsequent_indent=indent if hanging is None else hanging,
                         break_long_words=False, break_on_hyphens=False)


def cells(row):
    return [cell.strip() for cell in row.strip().strip("|").split("|")]


def table(lines):
    # Each row as its first cells on one line, the last one indented below;
    # the header row says nothing a reader of the text needs.
    out = []
    for row in lines[2:]:
        columns = cells(row)
        out.append(wrap(": ".join(columns[:-1])))
        out.append(wrap(columns[-1], "      "))
    return "\n".join(out)


def bullets(lines):
    items = []
    for line in lines:
        if line.startswith("- "):
            items.append(line[2:])
        else:
            items[-1] += " " + line.strip()
    return "\n".join(wrap(item, "- ", "  ") for item in items if inline(item))


def renderText(markdown):
    blocks = []
    lines = markdown.splitlines()
    i = 0
    while i < len(lines):
        line = lines[i]
        if not line.strip():
            i += 1
            continue
        if line.startswith("```"):
            end = lines.index("```", i + 1)
            blocks.append("\n".join("    " + code for code in lines[i + 1:end]))
            i = end + 1
            continue
        block = []
        while i < len(lines) and lines[i].strip() and not lines[i].startswith("```"):
            block.append(lines[i])
            i += 1
        first = block[0]
        heading = re.match(r"^(#+) (.*)", first)
        if heading:
            title = inline(heading.group(2))
            blocks.append(title + "\n" + ("=" if len(heading.group(1)) <= 2 else "-") * len(title))
        elif first.startswith("|"):
            blocks.append(table(block))
        elif first.startswith("- "):
            blocks.append(bullets(block))
        elif first.startswith("  "):
            # A paragraph inside a list item, indented as it is.
            text = wrap(" ".join(block), "  ")
            if text.strip():
                blocks.append(text)
        else:
            text = wrap(" ".join(block))
            if text:
                blocks.append(text)
    return "\n\n".join(blocks) + "\n"


def assembleText(template, values):
    def line(text):
        match = re.fullmatch(r"\{\{([\w.-]+\.md)\}\}", text.strip())
        if match:
            return renderText(fragment(match.group(1))).rstrip("\n")
        for name, value in values.items():
            text = text.replace("{{" + name + "}}", value)
        if "{{" in text:
            sys.exit(f"unknown name in: {text}")
        return text
    return "\n".join(line(text) for text in template.splitlines()) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    commands = parser.add_subparsers(dest="command", required=True)
    markdown = commands.add_parser("markdown")
    markdown.add_argument("readme", type=pathlib.Path)
    markdown.add_argument("--check", action="store_true")
    text = commands.add_parser("text")
    text.add_argument("template", type=pathlib.Path)
    text.add_argument("output", type=pathlib.Path)
    text.add_argument("--crlf", action="store_true")
    text.add_argument("--bom", action="store_true")
    text.add_argument("--define", action="append", default=[])
    args = parser.parse_args()

    if args.command == "markdown":
        now = args.readme.read_text(encoding="utf-8")
        wanted = assembleMarkdown(now)
        if args.check:
            if now != wanted:
                sys.stdout.writelines(difflib.unified_diff(
                    now.splitlines(keepends=True), wanted.splitlines(keepends=True),
                    str(args.readme), "from docs/readme"))
                print(f"{args.readme} is not what docs/readme gives: run {sys.argv[0]} markdown {args.readme}",
                      file=sys.stderr)
                return 1
        elif now != wanted:
            args.readme.write_text(wanted, encoding="utf-8")
        return 0

    values = dict(definition.split("=", 1) for definition in args.define)
    result = assembleText(args.template.read_text(encoding="utf-8"), values)
    if args.crlf:
        result = result.replace("\n", "\r\n")
    args.output.write_bytes(("\ufeff" if args.bom else "").encode("utf-8") + result.encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
