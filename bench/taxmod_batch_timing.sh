#!/bin/sh
# Whole-program timing of the batch calculator: N generated records (a
# million unless told) through taxmod8 --batch at each number of jobs given
# (1 and the cores available unless told), with the elapsed time, records per
# second and the largest resident memory (GNU time). The outputs of all runs
# must be the same bytes.
# Usage: taxmod_batch_timing.sh BIN_DIR [N [JOBS...]]
set -eu
bin=${1:?usage: taxmod_batch_timing.sh BIN_DIR [N [JOBS...]]}
n=${2:-1000000}
if [ $# -gt 2 ]; then shift 2; jobs_list="$*"; else jobs_list="1 $(nproc)"; fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin/ventora_bench_taxmod" --generate "$n" >"$work/in.csv"
echo "records in:      $n ($(wc -c <"$work/in.csv") bytes)"
first=""
for jobs in $jobs_list; do
  /usr/bin/time -v "$bin/taxmod8" --batch "$work/in.csv" --jobs "$jobs" >"$work/out.csv" 2>"$work/time.txt"
  rows=$(($(wc -l <"$work/out.csv") - 1))
  elapsed=$(sed -n 's/.*Elapsed (wall clock) time.*: //p' "$work/time.txt")
  rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt")
  seconds=$(echo "$elapsed" | awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }')
  if [ -z "$first" ]; then first=$jobs; mv "$work/out.csv" "$work/first.csv"; same="(reference)"
  elif cmp -s "$work/first.csv" "$work/out.csv"; then same="same bytes as --jobs $first"
  else same="DIFFERENT from --jobs $first"; fi
  echo "--jobs $jobs: $rows records out, $elapsed elapsed," \
       "$(awk -v r="$n" -v s="$seconds" 'BEGIN { printf "%.0f", (s > 0 ? r / s : 0) }') records/second," \
       "max RSS $rss KiB, $same"
done
