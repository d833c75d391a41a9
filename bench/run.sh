#!/usr/bin/env bash
# Runs the benchmarks of a build and the terminal report's speed and memory over long ranges.
set -euo pipefail
build=${1:-build}
"$build/lookup_bench" --benchmark_counters_tabular=true
"$build/find_bench" --benchmark_counters_tabular=true
echo
echo "terminal report, 2024-01-01..2027-12-31 on the delivered data:"
/usr/bin/time -f "  %e s, peak %M KB" "$build/svyatolist" --print 2024-01-01..2027-12-31 >/dev/null
echo "terminal report --json, the whole of 0001-01-01..9999-12-31 on the delivered data (bytes):"
/usr/bin/time -f "  %e s, peak %M KB" "$build/svyatolist" --print 1-01-01..9999-12-31 --json | wc -c
echo "search of a year, --find учителя 2025 on the delivered data:"
/usr/bin/time -f "  %e s, peak %M KB" "$build/svyatolist" --find учителя 2025 >/dev/null
echo "calendar export of a year, --ics 2025 on the delivered data:"
/usr/bin/time -f "  %e s, peak %M KB" "$build/svyatolist" --ics 2025 | wc -c
