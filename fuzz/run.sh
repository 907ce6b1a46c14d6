#!/usr/bin/env bash
# Runs the fuzz targets of a build for a while each, over a scratch copy of
# their seed corpora (the repository's seeds are only read). A crash, a
# sanitizer report or a broken invariant fails the run; the input that did it
# is kept under BUILD_DIR/fuzz-artifacts/<target>/.
# Usage: fuzz/run.sh [BUILD_DIR [SECONDS [TARGET...]]]   (defaults: build-fuzz, 20, all)
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-fuzz}
seconds=${2:-20}
shift $(($# > 2 ? 2 : $#))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$build"/bin/*_fuzz; do
    [ -x "$exe" ] || continue
    name=$(basename "$exe")
    targets+=("${name%_fuzz}")
  done
fi
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz/run.sh: no fuzz targets in $build/bin (configure with -DVENTORA_FUZZ=ON)" >&2
  exit 2
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for t in "${targets[@]}"; do
  mkdir -p "$work/$t" "$build/fuzz-artifacts/$t"
  seeds=()
  [ -d "fuzz/corpus/$t" ] && seeds=("fuzz/corpus/$t")
  if "$build/bin/${t}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$build/fuzz-artifacts/$t/" "$work/$t" "${seeds[@]}" > "$work/$t.log" 2>&1; then
    execs=$(grep -o 'number_of_executed_units: [0-9]*' "$work/$t.log" | grep -o '[0-9]*$')
    cov=$(grep -o 'cov: [0-9]*' "$work/$t.log" | tail -1)
    echo "fuzz $t: ${execs:-?} runs in ${seconds}s, ${cov:-cov: ?}"
  else
    echo "fuzz $t: FAILED (input kept in $build/fuzz-artifacts/$t/)"
    tail -40 "$work/$t.log"
    status=1
  fi
done
exit $status
