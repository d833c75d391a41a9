#!/usr/bin/env bash
# The record scan beside grep -F on the same 100 MB file, and the whole-range report on the
# delivered data, each as a median of several runs (hyperfine).
#   bench/floor_scan.sh BUILD_FOLDER
# The file repeats the records of the delivered files (Windows-1251, CR LF) with the key looked
# for taken out of them, and holds that key's one record near its end: grep -F and the lookup
# both read the whole file and find the same line.
set -euo pipefail
build=$(cd "${1:?usage: bench/floor_scan.sh BUILD_FOLDER}" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
runs=${FLOOR_SCAN_RUNS:-15}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C

key=31.12
size=$((100 * 1000 * 1000))
file=$work/scan.dat
chunk=$work/chunk.dat
for name in dates church names mov own; do
    tail -n +2 "$source_dir/data/$name.dat" >>"$chunk"
done
# The key stands nowhere in the filler, neither as a key nor inside a text.
sed -i "s/31\.12/31-12/g" "$chunk"
printf 'Records\r\n' >"$file"
while [ "$(stat -c %s "$file")" -lt "$size" ]; do
    cat "$chunk" "$chunk" "$chunk" "$chunk" >>"$file"
done
truncate -s "$size" "$file"
printf '\r\n%s Последняя запись файла.@\r\n' "$key" | iconv -f UTF-8 -t CP1251 >>"$file"
bytes=$(stat -c %s "$file")

# Both must find the record.
grep -F -q "$key" "$file"
"$build/record_scan" "$file" "$key" 5 >/dev/null

hyperfine --style none --warmup 3 --runs "$runs" --export-csv "$work/scan.csv" \
    -n grep "grep -F $key $file" \
    -n ours "$build/record_scan $file $key 5" >/dev/null
# The median column of hyperfine's table, in seconds.
median() { awk -F, -v name="$1" '$1 == name { print $4 }' "$work/scan.csv"; }
ours=$(median ours)
grep_s=$(median grep)
awk -v b="$bytes" -v o="$ours" -v g="$grep_s" 'BEGIN {
    printf "record scan: ours %.0f MB/s, grep -F %.0f MB/s, ratio %.2f (goal ≥ 1.5)\n",
           b / o / 1e6, b / g / 1e6, g / o }'
/usr/bin/time -f "  peak memory of the lookup: %M KB" "$build/record_scan" "$file" "$key" 5 \
    >/dev/null

# The whole range as JSON, on the delivered data (FLOOR_RANGE_RUNS=0 leaves it out).
rm -f "$file"
[ "${FLOOR_RANGE_RUNS:-3}" -gt 0 ] || exit 0
hyperfine --style none --runs "${FLOOR_RANGE_RUNS:-3}" --export-csv "$work/range.csv" \
    -n range "$build/svyatolist --root $source_dir --print 0001-01-01..9999-12-31 --json" \
    >/dev/null
range=$(awk -F, '$1 == "range" { print $4 }' "$work/range.csv")
awk -v s="$range" 'BEGIN { printf "range report 1..9999 JSON: %.1f s (goal < 60 s)\n", s }'
