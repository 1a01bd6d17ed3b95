#!/usr/bin/env bash
# Installs the S3-compatible test server (npm package s3rver 3) under the folder given, once;
# concurrent test processes wait for each other. Exit 77: no node or npm; 78: the install failed.
set -uo pipefail
prefix="$1"
command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1 || exit 77
mkdir -p "$prefix" || exit 78
exec 9>"$prefix/.install-lock"
flock 9
if [ -f "$prefix/node_modules/s3rver/bin/s3rver.js" ]; then exit 0; fi
npm install --prefix "$prefix" --no-audit --no-fund --loglevel=error s3rver@3 >"$prefix/npm-install.log" 2>&1 || exit 78
[ -f "$prefix/node_modules/s3rver/bin/s3rver.js" ] || exit 78
