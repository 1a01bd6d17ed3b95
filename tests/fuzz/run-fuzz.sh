#!/usr/bin/env bash
# Runs one fuzz target (built by the build with clang's libFuzzer, ASan + UBSan, as FUZZ_DIR/NAME-fuzz)
# for a bounded time on a copy of its seed corpus, tests/fuzz/corpus/CORPUS.
# Usage: tests/fuzz/run-fuzz.sh FUZZ_DIR NAME CORPUS [SECONDS]   Exits non-zero when the fuzzer finds
# a fault; the crashing input is left in FUZZ_DIR as NAME-crash-* / NAME-leak-* / NAME-timeout-*.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:?usage: run-fuzz.sh FUZZ_DIR NAME CORPUS [SECONDS]}"
name="${2:?usage: run-fuzz.sh FUZZ_DIR NAME CORPUS [SECONDS]}"
seeds="${3:?usage: run-fuzz.sh FUZZ_DIR NAME CORPUS [SECONDS]}"
seconds="${4:-60}"
build="$(cd "$build" && pwd)"
target="$build/$name-fuzz"
[[ -x "$target" ]] || { echo "run-fuzz: $target is not built (the build makes it when clang++ is found)" >&2; exit 2; }

corpus="$build/$name-corpus"
rm -rf "$corpus"
cp -r "$root/tests/fuzz/corpus/$seeds" "$corpus"

"$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
  -artifact_prefix="$build/$name-" -print_final_stats=1 "$corpus"
