#!/usr/bin/env bash
# Builds the MS-NRBF reader fuzz target with clang's libFuzzer (ASan + UBSan) and runs it for a bounded time
# on a copy of the seed corpus (tables written by Mono's BinaryFormatter).
# Usage: tests/fuzz/run-nrbf-fuzz.sh BUILD_DIR [SECONDS]   Exits non-zero when the fuzzer finds a fault;
# the crashing input is left in BUILD_DIR as crash-* / leak-* / timeout-*.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:?usage: run-nrbf-fuzz.sh BUILD_DIR [SECONDS]}"
seconds="${2:-60}"
mkdir -p "$build"
build="$(cd "$build" && pwd)"

cxx="${FUZZ_CXX:-}"
if [[ -z "$cxx" ]]; then
  for candidate in clang++-14 clang++; do
    if command -v "$candidate" >/dev/null; then cxx="$candidate"; break; fi
  done
fi
[[ -n "$cxx" ]] || { echo "run-nrbf-fuzz: clang++ not found" >&2; exit 2; }

"$cxx" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" "$root/tests/fuzz/NrbfReadFuzz.cpp" "$root"/platform/codec/Nrbf*.cpp \
  -o "$build/nrbf-read-fuzz"

corpus="$build/nrbf-corpus"
rm -rf "$corpus"
cp -r "$root/tests/fuzz/corpus/nrbf" "$corpus"

"$build/nrbf-read-fuzz" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
  -artifact_prefix="$build/" -print_final_stats=1 "$corpus"
