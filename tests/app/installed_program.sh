#!/usr/bin/env bash
# The installed program. `cmake --install` of this build into a fresh prefix puts the program, the board engine,
# the menu entry and its icon in place, and nothing of the test rig or the tools; the program, started from / with
# the prefix on no search path, opens the board game's engine from the prefix and ends cleanly on SIGTERM.
#
# Usage: installed_program.sh CMAKE BUILD_FOLDER
set -euo pipefail
cmake=$1 build=$2

fail() {
    echo "FAILED: $*"
    exit 1
}

work=$(mktemp -d)
app_pid=''
cleanup() {
    if [[ -n $app_pid ]]; then kill "$app_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
prefix=$work/prefix

"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install: $(tail -n 3 "$work/install.log")"
expected="bin/minigames
lib/minigames/libquorlib.so
share/applications/minigames.desktop
share/icons/hicolor/512x512/apps/minigames.png"
installed=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
[[ $installed == "$expected" ]] || fail "installed files:
$installed
expected:
$expected"
grep -qx 'Exec=minigames' "$prefix/share/applications/minigames.desktop" || fail "the menu entry does not start minigames"
grep -qx 'Icon=minigames' "$prefix/share/applications/minigames.desktop" || fail "the menu entry names another icon"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/minigames.desktop" || fail "the menu entry is not valid"
fi

# The board game from the start, so that the engine is opened as soon as the collection has loaded.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
(cd / && exec "$prefix/bin/minigames" --game moxpela1) 2>"$work/stderr" &
app_pid=$!
engine=$prefix/lib/minigames/libquorlib.so
for _ in $(seq 600); do
    grep -qF "$engine" "/proc/$app_pid/maps" 2>/dev/null && break
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
grep -qF "$engine" "/proc/$app_pid/maps" 2>/dev/null ||
    fail "the installed program did not open $engine within a minute: $(cat "$work/stderr")"
kill -TERM "$app_pid"
status=0
wait "$app_pid" || status=$?
app_pid=''
[[ $status -eq 0 ]] || fail "the installed program ended with status $status on SIGTERM: $(cat "$work/stderr")"
! grep -q 'board engine cannot be used' "$work/stderr" || fail "$(cat "$work/stderr")"
[[ -f $work/data/minigames/store.sqlite ]] || fail "no store in the data folder"
echo "installed and run from / : $(cd "$prefix" && echo $expected | tr '\n' ' ')"
