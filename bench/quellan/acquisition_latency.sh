#!/bin/sh
# Sustained acquisition through the run-time program: 16 channels at 10 kHz on the simulated driver,
# a script procedure per block of 100 samples. Prints the procedure's latency after its block's
# last sample (median and 99th percentile, in milliseconds of the script's tick count) and whether
# any block was lost.
# Usage: bench/quellan/acquisition_latency.sh [build folder] [seconds]
set -eu
build=${1:-build}
seconds=${2:-60}
program="$build/bin/vantor"
[ -x "$program" ] || { echo "no $program: build first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed "s/^CONST Seconds := 60;/CONST Seconds := $seconds;/" "$(dirname "$0")/acquisition_latency.kzs" > "$work/bench.kzs"
mkdir -p "$work/Documents"
HOME="$work" XDG_DOCUMENTS_DIR="$work/Documents" TMPDIR="$work" "$program" --console "$work/bench.kzs" > "$work/out.txt"
grep '^stop ' "$work/out.txt"
grep -v '^stop ' "$work/out.txt" | sort -n | awk -v seconds="$seconds" '
  { t[NR] = $1 }
  END {
    median = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
    p99 = t[int(NR * 0.99 + 0.999)]
    printf "16 channels at 10 kHz for %d s, %d blocks: procedure latency median %d ms, 99th percentile %d ms, largest %d ms\n",
           seconds, NR, median, p99, t[NR]
  }'
