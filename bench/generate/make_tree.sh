# Sourced by the generate benchmarks: make_bench_tree DIR makes the tree they pack,
# 20,000 small text files in 500 folders (fixed seed) plus the Qt 6.4.2 libraries in bin/.
make_bench_tree() {
    local tree="$1"
    python3 - "$tree" <<'PY'
import os, random, sys
root = sys.argv[1]
rng = random.Random(20261212)
words = [b"alpha", b"beta", b"gamma", b"delta", b"config", b"value", b"path", b"name", b"=", b"\r\n"]
for d in range(500):
    folder = os.path.join(root, "group%02d" % (d // 25), "folder%03d" % d)
    os.makedirs(folder, exist_ok=True)
    for f in range(40):
        size = rng.randint(64, 4096)
        body = b"".join(rng.choice(words) for _ in range(size // 5))
        with open(os.path.join(folder, "file%02d.txt" % f), "wb") as out:
            out.write(body)
PY
    mkdir -p "$tree/bin"
    local lib
    for lib in libQt6Core.so.6.4.2 libQt6Gui.so.6.4.2 libQt6Widgets.so.6.4.2; do
        [[ -f "/usr/lib/x86_64-linux-gnu/$lib" ]] || { echo "missing /usr/lib/x86_64-linux-gnu/$lib (apt-get install qt6-base-dev)" >&2; return 1; }
        cp "/usr/lib/x86_64-linux-gnu/$lib" "$tree/bin/"
    done
}
