#!/bin/sh
# Start-up cost of the run-time program: runs vantor on a script whose Main does nothing, many
# times, and prints the median, the fastest and the slowest run in milliseconds.
# Usage: bench/runtime/vantor_startup.sh [build folder] [runs]
set -eu
build=${1:-build}
runs=${2:-200}
program="$build/bin/vantor"
[ -x "$program" ] || { echo "no $program: build first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'PROCEDURE Main()\nEND;\n' > "$work/empty.kzs"
mkdir -p "$work/Documents"
i=0
while [ "$i" -lt "$runs" ]; do
  start=$(date +%s%N)
  HOME="$work" XDG_DOCUMENTS_DIR="$work/Documents" TMPDIR="$work" "$program" --console "$work/empty.kzs"
  end=$(date +%s%N)
  echo $(( (end - start) / 1000 ))
  i=$((i + 1))
done | sort -n | awk -v runs="$runs" '
  { t[NR] = $1 }
  END {
    median = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
    printf "vantor on an empty Main, %d runs: median %.1f ms, fastest %.1f ms, slowest %.1f ms\n",
           runs, median / 1000, t[1] / 1000, t[NR] / 1000
  }'
