#!/usr/bin/env bash
# Runs the MS-NRBF reader fuzz target (built by the build with clang's libFuzzer, ASan + UBSan, as
# FUZZ_DIR/nrbf-read-fuzz) for a bounded time on a copy of the seed corpus (tables written by Mono's
# BinaryFormatter).
# Usage: tests/fuzz/run-nrbf-fuzz.sh FUZZ_DIR [SECONDS]   Exits non-zero when the fuzzer finds a fault;
# the crashing input is left in FUZZ_DIR as crash-* / leak-* / timeout-*.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:?usage: run-nrbf-fuzz.sh FUZZ_DIR [SECONDS]}"
seconds="${2:-60}"
build="$(cd "$build" && pwd)"
target="$build/nrbf-read-fuzz"
[[ -x "$target" ]] || { echo "run-nrbf-fuzz: $target is not built (the build makes it when clang++ is found)" >&2; exit 2; }

corpus="$build/nrbf-corpus"
rm -rf "$corpus"
cp -r "$root/tests/fuzz/corpus/nrbf" "$corpus"

"$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
  -artifact_prefix="$build/" -print_final_stats=1 "$corpus"
