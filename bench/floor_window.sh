#!/usr/bin/env bash
# A day change in the main window against its goal, on a build that exists already:
#   bench/floor_window.sh BUILD-FOLDER [CHANGES [REFERENCE-GRABS]]
# Drives the real window on the offscreen platform (bench/window_bench.cpp): a click on a day
# cell of the shown month, and PageDown / PageUp on the grid for the month changes; each change
# is timed until its repaint is done. Then where the time of a day change goes, and the check
# that the screen after partial repaints is the window drawn afresh. With REFERENCE-GRABS (a
# folder that `window_bench --grab` of another build filled) the grabs of the fixed sequence
# are compared with those, pixel for pixel.
set -euo pipefail
build=${1:?usage: bench/floor_window.sh BUILD-FOLDER [CHANGES [REFERENCE-GRABS]]}
changes=${2:-2000}
reference=${3:-}
bench="$build/window_bench"
if [[ ! -x $bench ]]; then
  echo "no $bench: build the folder first (cmake --build $build)" >&2
  exit 1
fi
export QT_QPA_PLATFORM=offscreen
"$bench" --changes "$changes" 2>/dev/null
echo "where a day change's time goes (mean):"
"$bench" --breakdown --changes "$changes" 2>/dev/null | sed 's/^/  /'
"$bench" --match 2>/dev/null
if [[ -n $reference ]]; then
  "$bench" --check "$reference" 2>/dev/null | tail -n 1
fi
