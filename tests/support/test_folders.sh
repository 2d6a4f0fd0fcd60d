#!/usr/bin/env bash
# The home, data, cache, config and temporary folders the test run gives its test programs, under the
# build folder, so that no test reaches the player's own even when it forgets to set one; and the
# check that the tests left nothing in them.
#   test_folders.sh make FOLDER             FOLDER/home, data, cache, config and tmp, empty
#   test_folders.sh check FOLDER            fails, naming them, when anything was left in them; empties them
#   test_folders.sh run FOLDER COMMAND...   COMMAND on folders of its own under FOLDER, checked, then removed
set -uo pipefail
kinds=(home data cache config tmp)

make_folders() {  # folder
  rm -rf "$1" && mkdir -p "${kinds[@]/#/$1/}"
}

check_folders() {  # folder
  local left
  left=$(cd "$1" 2>/dev/null && find "${kinds[@]}" -mindepth 1 -maxdepth 4 2>/dev/null | sort)
  [[ -z $left ]] && return 0
  echo "left behind in $1:" >&2
  head -n 20 <<<"$left" | sed 's/^/  /' >&2
  make_folders "$1"
  return 1
}

case ${1:-} in
  make) make_folders "$2" ;;
  check) check_folders "$2" ;;
  run)
    folder=$2
    shift 2
    make_folders "$folder" || exit 1
    HOME="$folder/home" XDG_DATA_HOME="$folder/data" XDG_CACHE_HOME="$folder/cache" \
      XDG_CONFIG_HOME="$folder/config" TMPDIR="$folder/tmp" "$@"
    status=$?
    check_folders "$folder" || { ((status == 0)) && status=1; }
    rm -rf "$folder"
    exit "$status"
    ;;
  *)
    echo "usage: $0 make|check FOLDER, or run FOLDER COMMAND..." >&2
    exit 2
    ;;
esac
