#!/usr/bin/env bash
# Runs a copy of scripts/test ($1) in stand-in projects under $2: a CMake project of a few tests
# that pass or fail, and checks that pass, fail or cannot run. Its last line must count them, and
# its exit status must follow, also when the build itself breaks.
set -uo pipefail
script=$1
work=$2
problems=0

# case name | CMake tests ("pass"/"fail", or "broken" for a project that does not configure) |
# checks' exit statuses | expected last line | expected exit status
cases=(
  "all pass|pass pass|0|3 passed, 0 failed|0"
  "failures|pass pass fail|0 77 1|3 passed, 2 failed, 1 skipped|1"
  "broken build|broken|0 0|2 passed, 1 failed|1"
)

for entry in "${cases[@]}"; do
  IFS='|' read -r name tests checks expected_line expected_status <<<"$entry"
  project="$work/${name// /-}"
  rm -rf "$project"
  mkdir -p "$project/scripts/checks.d"
  cp "$script" "$project/scripts/test"
  printf '#!/bin/sh\nexit 0\n' >"$project/scripts/setup"
  chmod +x "$project/scripts/setup"
  {
    echo 'cmake_minimum_required(VERSION 3.16)'
    echo 'project(stand_in NONE)'
    echo 'enable_testing()'
    n=0
    for t in $tests; do
      n=$((n + 1))
      case $t in
        pass) echo "add_test(NAME case$n COMMAND true)" ;;
        fail) echo "add_test(NAME case$n COMMAND false)" ;;
        broken) echo 'message(FATAL_ERROR "broken on purpose")' ;;
      esac
    done
  } >"$project/CMakeLists.txt"
  n=0
  for status in $checks; do
    n=$((n + 1))
    printf '#!/bin/sh\nexit %s\n' "$status" >"$project/scripts/checks.d/check$n"
    chmod +x "$project/scripts/checks.d/check$n"
  done

  output=$(cd "$project" && OMBREVANE_BUILD_DIR="$project/build" bash scripts/test 2>&1)
  status=$?
  last=$(tail -n 1 <<<"$output")
  if [[ $last != "$expected_line" || $status != "$expected_status" ]]; then
    echo "$name: got \"$last\" and status $status, expected \"$expected_line\" and status $expected_status"
    echo "$output" | tail -n 15
    problems=$((problems + 1))
  fi
done
((problems == 0))
