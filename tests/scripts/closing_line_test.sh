#!/usr/bin/env bash
# Runs copies of scripts/test, scripts/sanitizers and .ci/run (from the project at $1) in stand-in
# projects under $2: a CMake project of a few tests that pass or fail, and checks that pass, fail or
# cannot run. Each script's last line must count them, and its exit status must follow, also when
# a build breaks or a stage leaves no count.
set -uo pipefail
source_root=$1
work=$2
problems=0

# A stand-in project in $1: CMake tests $2 ("pass", "fail", "threaded" for a passing test labelled
# threaded, "whole" for a failing run of a whole test program, "broken" for a project that does not
# configure), checks exiting with the statuses $3.
stand_in() {
  local project=$1 tests=$2 checks=$3 n=0 t status
  rm -rf "$project"
  mkdir -p "$project/scripts/checks.d" "$project/.ci"
  cp "$source_root/scripts/test" "$source_root/scripts/sanitizers" "$source_root/scripts/closing_line.sh" \
    "$source_root/scripts/configure" \
    "$project/scripts/"
  cp "$source_root/.ci/run" "$project/.ci/run"
  printf '#!/bin/sh\nexit 0\n' >"$project/scripts/setup"
  chmod +x "$project/scripts/setup"
  {
    echo 'cmake_minimum_required(VERSION 3.16)'
    echo 'project(stand_in NONE)'
    echo 'enable_testing()'
    echo 'add_custom_target(threaded_tests)'
    for t in $tests; do
      n=$((n + 1))
      case $t in
        pass) echo "add_test(NAME case$n COMMAND true)" ;;
        fail) echo "add_test(NAME case$n COMMAND false)" ;;
        threaded) echo "add_test(NAME case$n COMMAND true)"
                  echo "set_tests_properties(case$n PROPERTIES LABELS threaded)" ;;
        whole) echo "add_test(NAME case$n COMMAND false)"
               echo "set_tests_properties(case$n PROPERTIES LABELS whole)" ;;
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
}

# A stand-in for one of the scripts .ci/run calls: prints a last line, exits with a status.
stub() {  # file, last line, exit status
  printf '#!/bin/sh\necho "some output"\necho "%s"\nexit %s\n' "$2" "$3" >"$1"
  chmod +x "$1"
}

expect() {  # case name, project, script, expected last line, expected exit status
  local output status last
  output=$(cd "$2" && OMBREVANE_BUILD_DIR="$2/build" bash "$3" 2>&1)
  status=$?
  last=$(tail -n 1 <<<"$output")
  if [[ $last != "$4" || $status != "$5" ]]; then
    echo "$1 ($3): got \"$last\" and status $status, expected \"$4\" and status $5"
    echo "$output" | tail -n 15
    problems=$((problems + 1))
  fi
}

# case name | script | CMake tests | checks' exit statuses | expected last line | expected exit status
# scripts/sanitizers runs every test under one sanitizer and the threaded ones under the other, and
# leaves the whole-program runs to scripts/test.
projects=(
  "all pass|scripts/test|pass pass|0|3 passed, 0 failed|0"
  "failures|scripts/test|pass pass fail whole|0 77 1|3 passed, 3 failed, 1 skipped|1"
  "broken build|scripts/test|broken|0 0|2 passed, 1 failed|1"
  "both sanitizer runs|scripts/sanitizers|pass fail threaded whole||3 passed, 1 failed|1"
  "broken sanitizer builds|scripts/sanitizers|broken||0 passed, 2 failed|1"
  "ci sums both scripts|.ci/run|pass fail threaded|0 77|6 passed, 2 failed, 1 skipped|1"
  "ci all pass|.ci/run|pass threaded|0|6 passed, 0 failed|0"
)
for entry in "${projects[@]}"; do
  IFS='|' read -r name script tests checks expected_line expected_status <<<"$entry"
  project="$work/${name// /-}"
  stand_in "$project" "$tests" "$checks"
  expect "$name" "$project" "$script" "$expected_line" "$expected_status"
done

# .ci/run over stand-ins of the two scripts:
# case name | last line and status of scripts/test | of scripts/sanitizers | expected last line | status
summed=(
  "skips add up|3 passed, 1 failed, 2 skipped|1|4 passed, 0 failed|0|7 passed, 1 failed, 2 skipped|1"
  "no closing line|3 passed, 0 failed|0|Segmentation fault|139|3 passed, 1 failed|1"
  "failed without a count|3 passed, 0 failed|1|2 passed, 0 failed|0|5 passed, 1 failed|1"
)
for entry in "${summed[@]}"; do
  IFS='|' read -r name test_line test_status sanitizers_line sanitizers_status expected_line expected_status <<<"$entry"
  project="$work/${name// /-}"
  stand_in "$project" "" ""
  stub "$project/scripts/test" "$test_line" "$test_status"
  stub "$project/scripts/sanitizers" "$sanitizers_line" "$sanitizers_status"
  expect "$name" "$project" .ci/run "$expected_line" "$expected_status"
done
((problems == 0))
