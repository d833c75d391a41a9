#!/usr/bin/env bash
# Every speed goal beside its anchor, in one run: the record scan and the whole-range report
# (grep -F on the same file), the window's day change, and the two starts (a Qt-free report, a
# bare Qt window of the same size).
#   bench/floor.sh BUILD_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
"$here/floor_scan.sh" "$build"
echo
"$here/floor_window.sh" "$build"
echo
"$here/floor_start.sh" "$build"
