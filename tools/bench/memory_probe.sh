#!/usr/bin/env bash
# Peak resident memory of the real program, one game at a time, each in a real window on one virtual X screen:
# `minigames --game ID` on a fresh data folder, and its peak (VmHWM) read seven seconds after launch. Beside it, at
# that moment, what is resident split by owner: the GL driver's mapped code and data, other libraries', and the
# process's anonymous memory (heap, thread stacks, the driver's buffers). The first line measures the floor: a bare
# window with a GL context like the app's (BARE_CONTEXT), which no change to the app can go under.
# Usage: memory_probe.sh MINIGAMES [BARE_CONTEXT] [GAME_ID...]   (games default to every game of the collection)
# Prints one Markdown table row a program: id, peak MB, then resident MB at the reading: in all, driver files,
# other files, anonymous. LP_NUM_THREADS and the like pass through to the programs.
set -u
program=$1
bare=${2:-}
shift $(($# < 2 ? $# : 2))
games=("$@")
[[ ${#games[@]} -eq 0 ]] && games=(moxc1 moxc2 moxc3 moxc4 moxc5 moxe1 moxa wedgle moxb moxd1 moxpela1 moxf1 call
    cpuzzle carcade)
settle=${MEMORY_PROBE_SECONDS:-7}

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 0; }
done
source "$(dirname "$0")/virtual_screen.sh"
start_virtual_screen || { echo "skipped: Xvfb did not start"; exit 0; }
export SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/xdg

# The reading of one running process: peak MB, then resident MB in all and of driver files (with the shared image
# the driver shows the window through), other files and anonymous memory.
reading() {
    local pid=$1
    local peak
    peak=$(awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status")
    awk -v peak="$peak" '
        /^[0-9a-f]+-[0-9a-f]+ / { path = $6; next }
        /^Rss:/ {
            if (path ~ /(dri|gallium|LLVM|GLX_mesa|EGL_mesa|glapi|SYSV|libgbm|libdrm|libelf|libz3|libsensors)/) driver += $2
            else if (path ~ /^\//) files += $2
            else anon += $2
        }
        END {
            printf "| %s | %.1f | %.1f | %.1f | %.1f |\n", peak, (driver + files + anon) / 1024, driver / 1024,
                files / 1024, anon / 1024
        }
    ' "/proc/$pid/smaps"
}

echo "| program | peak MB | resident MB | driver files MB | other files MB | anonymous MB |"
echo "|---|--:|--:|--:|--:|--:|"
run() {
    local name=$1
    shift
    "$@" >"$work/out" 2>&1 &
    app_pid=$!
    sleep "$settle"
    if kill -0 "$app_pid" 2>/dev/null; then
        echo "| $name $(reading "$app_pid")"
    else
        echo "| $name | exited early: $(tail -n 1 "$work/out") | | | | |"
    fi
    kill "$app_pid" 2>/dev/null
    wait "$app_pid" 2>/dev/null
    app_pid=
}
[[ -n $bare ]] && run "bare GL context" "$bare"
for id in "${games[@]}"; do
    run "$id" "$program" --game "$id" --data-dir "$work/data-$id"
done
