#!/usr/bin/env bash
# Time from a fresh clone to the advisor's first screen, as a new user gets
# there: the README's start command (configure, build the three programs and
# their program files, start vntmain) in a tmux pane, on CORES cores (taskset),
# with a fresh VENTORA_HOME, until the installation prompt shows.
# Usage: first_screen_timing.sh SOURCE_DIR [CORES]   (needs git, tmux, taskset)
set -eu
source_dir=${1:?usage: first_screen_timing.sh SOURCE_DIR [CORES]}
cores=${2:-2}
work=$(mktemp -d)
socket="ventora-first-screen-$$"
tm() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tm kill-server >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
git clone -q "$source_dir" "$work/clone"
start_command=$(grep -m1 -E '^cmake -S \. -B build .*&& \./build/bin/vntmain$' "$work/clone/README.md")
cpus=$(seq -s, 0 $((cores - 1)))
mkdir -p "$work/home"
printf '%s\n' "cd '$work/clone' && VENTORA_HOME='$work/home' taskset -c $cpus bash -c '$start_command'" >"$work/run.sh"
started=$(date +%s.%N)
tm new-session -d -s first -x 80 -y 25 "bash '$work/run.sh'; sleep 3600"
until tm capture-pane -t first -p | grep -qF "O.K. TO INSTALL"; do
  sleep 0.2
done
ended=$(date +%s.%N)
echo "start command:   $start_command"
echo "cores:           $cores"
echo "first screen:    $(echo "$ended - $started" | bc) s after the start command"
