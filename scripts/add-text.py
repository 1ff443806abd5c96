#!/usr/bin/env python3
"""Adds or replaces one text in both shipped language files.

    scripts/add-text.py [--after SECTION] SECTION KEY ENGLISH CHINESE

CHINESE is the built-in text of the TextKey (a line break written as \\n).
lng/Chinese.lng is kept in code page 936 (GBK), lng/English.lng in ASCII/UTF-8;
a missing section is added after the section named by --after (beside its
neighbours, so that two branches adding sections rarely meet), else at the end.
"""
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent


def put(path, encoding, section, key, value, after=None):
    raw = path.read_bytes()
    newline = "\r\n" if b"\r\n" in raw else "\n"
    lines = raw.decode(encoding).splitlines()
    value = value.replace("\n", "\\n")
    entry = f"{key}={value}"
    start = next((i for i, l in enumerate(lines) if l.strip().lower() == f"[{section.lower()}]"), None)
    anchor = None if after is None else next(
        (i for i, l in enumerate(lines) if l.strip().lower() == f"[{after.lower()}]"), None)
    if start is None and anchor is not None:
        end = anchor + 1
        while end < len(lines) and not lines[end].lstrip().startswith("["):
            end += 1
        while end > anchor + 1 and not lines[end - 1].strip():
            end -= 1
        lines[end:end] = ["", f"[{section}]", entry]
    elif start is None:
        while lines and not lines[-1].strip():
            lines.pop()
        lines += ["", f"[{section}]", entry]
    else:
        end = start + 1
        while end < len(lines) and not lines[end].lstrip().startswith("["):
            end += 1
        for i in range(start + 1, end):
            name = lines[i].split("=", 1)[0].strip().lower()
            if "=" in lines[i] and not lines[i].lstrip().startswith(";") and name == key.lower():
                lines[i] = entry
                break
        else:
            last = end
            while last > start + 1 and not lines[last - 1].strip():
                last -= 1
            lines.insert(last, entry)
    path.write_bytes((newline.join(lines) + newline).encode(encoding))


def main():
    args = sys.argv[1:]
    after = None
    if len(args) == 6 and args[0] == "--after":
        after, args = args[1], args[2:]
    if len(args) != 4:
        sys.exit(__doc__)
    section, key, english, chinese = args
    put(ROOT / "lng" / "English.lng", "utf-8", section, key, english, after)
    put(ROOT / "lng" / "Chinese.lng", "gbk", section, key, chinese, after)


if __name__ == "__main__":
    main()
