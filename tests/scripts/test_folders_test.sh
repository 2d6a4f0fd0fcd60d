#!/usr/bin/env bash
# tests/support/test_folders.sh (from the project at $1), in folders under $2: a program run on
# folders of its own sees only them, keeps its exit status, and fails when it left anything in them;
# the check of the shared folders names what was left and empties them.
set -uo pipefail
script=$1/tests/support/test_folders.sh
work=$2
problems=0
rm -rf "$work"
mkdir -p "$work"

expect() {  # case name, expected status, expected fragment of the output ("" for none), command...
  local name=$1 status=$2 fragment=$3 output got
  shift 3
  output=$("$@" 2>&1)
  got=$?
  if [[ $got != "$status" || (-n $fragment && $output != *"$fragment"*) || (-z $fragment && -n $output) ]]; then
    echo "$name: got status $got and output \"$output\", expected status $status and \"$fragment\""
    problems=$((problems + 1))
  fi
}

# case name | program (run by sh in the run's folders) | expected status | expected output
runs=(
  "nothing left|true|0|"
  "its failure is kept|exit 3|3|"
  "every folder is its own|test \"\$HOME\" = \"$work/run/home\" && test \"\$XDG_DATA_HOME\" = \"$work/run/data\" && test \"\$XDG_CACHE_HOME\" = \"$work/run/cache\" && test \"\$XDG_CONFIG_HOME\" = \"$work/run/config\" && test \"\$TMPDIR\" = \"$work/run/tmp\" && test -d \"\$TMPDIR\"|0|"
  "a file left in the temporary folder|echo x >\"\$TMPDIR/left.txt\"|1|tmp/left.txt"
  "a folder left in the cache|mkdir -p \"\$XDG_CACHE_HOME/ombrevane/songs\"|1|cache/ombrevane/songs"
  "a file left at home, and a failure|touch \"\$HOME/.profile\"; exit 4|4|home/.profile"
)
for entry in "${runs[@]}"; do
  IFS='|' read -r name program status fragment <<<"$entry"
  mkdir -p "$work/run/tmp"
  echo stale >"$work/run/tmp/from-before"  # a run starts on empty folders
  expect "$name" "$status" "$fragment" bash "$script" run "$work/run" sh -c "$program"
  if [[ -e $work/run ]]; then
    echo "$name: the run's folders are still there"
    problems=$((problems + 1))
  fi
done

# The shared folders: made empty, checked, emptied by a check that found something.
expect "made" 0 "" bash "$script" make "$work/cases"
expect "left empty" 0 "" bash "$script" check "$work/cases"
touch "$work/cases/data/left.bin"
expect "something left" 1 "data/left.bin" bash "$script" check "$work/cases"
expect "emptied by the check" 0 "" bash "$script" check "$work/cases"
rm -rf "$work"
((problems == 0))
