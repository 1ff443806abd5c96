#!/usr/bin/env bash
# Peak memory of `packwright reg2inf` against the size of its input: a generated
# export of about 32 MB (UTF-16LE with byte-order mark, as regedit writes them) with
# many keys and values of every type: text, expandable and multi-string text, DWORD,
# QWORD, binary, REG_NONE, wrapped hex lines, value and key deletions. Prints the
# input size, wall time, maximum resident size (/usr/bin/time -v) and their ratio;
# the same for the export re-encoded as UTF-8 without a byte-order mark.
# Usage: bench/regconv/reg2inf_memory.sh [BUILD_DIR] [MEGABYTES]   (default: build 32)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:-$here/../../build}" && pwd)"
megabytes="${2:-32}"
packwright="$build/packwright"
[[ -x "$packwright" ]] || { echo "no packwright in $build; build it first" >&2; exit 1; }
for tool in /usr/bin/time python3; do
    command -v "$tool" >/dev/null || { echo "missing $tool (apt-get install time)" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 - "$work/big.reg" "$work/big-utf8.reg" "$megabytes" <<'PY'
import random, sys
utf16_path, utf8_path, megabytes = sys.argv[1], sys.argv[2], int(sys.argv[3])
rng = random.Random(20261213)

def hexlist(data, first):
    # regedit wraps hex data at about 80 columns with "\" and two blanks
    parts, line, out = ["%02x" % b for b in data], first, []
    for i, p in enumerate(parts):
        piece = p + ("," if i + 1 < len(parts) else "")
        if len(line) + len(piece) > 76:
            out.append(line + "\\")
            line = "  "
        line += piece
    out.append(line)
    return "\r\n".join(out)

def utf16z(text):
    return text.encode("utf-16-le") + b"\0\0"

def export(target):
    chunks, size, k = ["Windows Registry Editor Version 5.00\r\n\r\n"], 0, 0
    while size < target:
        k += 1
        lines = ["[HKEY_LOCAL_MACHINE\\SOFTWARE\\BenchVendor\\Product%d\\Components\\Settings %d]" % (k // 50, k)]
        for v in range(rng.randint(4, 12)):
            kind = rng.randrange(9)
            name = '"Value%d_%d"' % (k, v)
            if kind == 0:
                lines.append('%s="C:\\\\Program Files\\\\Bench %d\\\\app.exe \\"%%1\\" 50%%"' % (name, v))
            elif kind == 1:
                lines.append("%s=dword:%08x" % (name, rng.getrandbits(32)))
            elif kind == 2:
                lines.append(hexlist(bytes(rng.getrandbits(8) for _ in range(rng.randint(8, 200))), name + "=hex:"))
            elif kind == 3:
                lines.append(hexlist(utf16z("%%SystemRoot%%\\system32\\bench%d.dll" % v), name + "=hex(2):"))
            elif kind == 4:
                data = b"".join(utf16z("line %d of %d" % (i, k)) for i in range(3)) + b"\0\0"
                lines.append(hexlist(data, name + "=hex(7):"))
            elif kind == 5:
                lines.append(hexlist(rng.getrandbits(64).to_bytes(8, "little"), name + "=hex(b):"))
            elif kind == 6:
                lines.append(name + "=hex(0):")
            elif kind == 7:
                lines.append(name + "=-")
            else:
                lines.append('@="默认值 %d"' % k)
        if k % 97 == 0:
            lines.append("")
            lines.append("[-HKEY_CURRENT_USER\\Software\\BenchVendor\\Old%d]" % k)
        text = "\r\n".join(lines) + "\r\n\r\n"
        chunks.append(text)
        size += len(text)
    return "".join(chunks)

text = export(megabytes * 1024 * 1024 // 2)  # UTF-16 doubles the characters
with open(utf16_path, "wb") as out:
    out.write(b"\xff\xfe" + text.encode("utf-16-le"))
with open(utf8_path, "wb") as out:
    out.write(export(megabytes * 1024 * 1024).encode("utf-8"))
PY

measure() {
    local input="$1" label="$2"
    local insize start end rss
    insize=$(stat -c %s "$input")
    start=$(date +%s.%N)
    /usr/bin/time -v "$packwright" reg2inf -w -t "$input" "$work/out.inf" 2>"$work/time.txt" >/dev/null || {
        grep -v '^\s' "$work/time.txt" | head -5 >&2; exit 1; }
    end=$(date +%s.%N)
    rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
    python3 - "$label" "$insize" "$rss" "$start" "$end" "$(stat -c %s "$work/out.inf")" <<'PY'
import sys
label, insize, rss_kb, start, end, outsize = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4]), float(sys.argv[5]), int(sys.argv[6])
print("%-10s input %6.1f MB  output %6.1f MB  %5.2f s  max RSS %7.1f MB  = %5.2f x input"
      % (label, insize / 1e6, outsize / 1e6, end - start, rss_kb * 1024 / 1e6, rss_kb * 1024 / insize))
PY
}

measure "$work/big.reg" "UTF-16LE"
measure "$work/big-utf8.reg" "UTF-8"
