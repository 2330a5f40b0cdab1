#!/usr/bin/env bash
# ./play, in a copy of the source tree whose package check, build tool and program are stand-ins that each print a
# line to standard output: only the program's own output may reach standard output, and what the package check and
# the build print goes to standard error, so that `./play --version` prints the version and nothing else.
#
# Usage: play_script.sh PLAY
set -euo pipefail
play=$1

fail() {
    echo "FAILED: $*"
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/tools" "$work/tree/build/release" "$work/bin"
cp "$play" "$work/tree/play"
stand_in() {
    printf '#!/usr/bin/env bash\necho "%s $*"\n' "$2" >"$1"
    chmod +x "$1"
}
stand_in "$work/tree/tools/ensure-packages" "installing:"
stand_in "$work/bin/cmake" "ninja: no work to do for"
stand_in "$work/tree/build/release/minigames" "the program, given"

PATH="$work/bin:$PATH" "$work/tree/play" --version >"$work/out" 2>"$work/err" || fail "./play ended with status $?"
[[ $(cat "$work/out") == "the program, given --version" ]] || fail "standard output was:
$(cat "$work/out")"
grep -qx "installing: " "$work/err" || fail "the package check's line is not on standard error: $(cat "$work/err")"
grep -qx "ninja: no work to do for --build --preset release --target minigames" "$work/err" ||
    fail "the build's line is not on standard error: $(cat "$work/err")"
echo "PASSED"
