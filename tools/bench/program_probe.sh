#!/usr/bin/env bash
# The real program's own figures for the benchmark, one key=value a line: its stripped size, and, on a virtual X
# screen, the time from launch to the collection on screen (the shader cache warmed by a first launch), its CPU
# while shown and while minimised.
# Usage: program_probe.sh MINIGAMES
set -u
program=$1
source "$(dirname "$0")/virtual_screen.sh"

strip -o "$work/stripped" "$program" && echo "stripped_bytes=$(stat -c %s "$work/stripped")"

for tool in Xvfb xdotool xwininfo; do
    command -v "$tool" >/dev/null || { echo "skipped=$tool is not installed"; exit 0; }
done
start_virtual_screen || { echo "skipped=Xvfb did not start"; exit 0; }
unset SDL_VIDEODRIVER MESA_SHADER_CACHE_DIR MESA_GLSL_CACHE_DIR
export SDL_AUDIODRIVER=dummy

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Starts the program on a fresh data folder and waits until the collection has loaded; the milliseconds it took go
# to $launched, the CPU its main thread used meanwhile to $launch_cpu (what the launch costs on an idle machine).
launched= launch_cpu=
launch() {
    local log=$work/log$1 start
    start=$(now_ms)
    "$program" --verbose --size 540x960 --data-dir "$work/data$1" >/dev/null 2>"$log" &
    app_pid=$!
    for _ in $(seq 5000); do
        grep -q "finishedloading" "$log" 2>/dev/null && break
        sleep 0.002
    done
    launched=$(($(now_ms) - start))
    launch_cpu=$(awk -v t="$(getconf CLK_TCK)" '{ print int(1000 * ($14 + $15) / t) }' "/proc/$app_pid/task/$app_pid/stat")
}
stop() {
    kill "$app_pid" 2>/dev/null
    wait "$app_pid" 2>/dev/null
    app_pid=
}
# CPU the program takes over some seconds, in percent of one core.
cpu() {
    local ticks=$(getconf CLK_TCK) a b
    a=$(awk '{print $14 + $15}' "/proc/$app_pid/stat")
    sleep "$1"
    b=$(awk '{print $14 + $15}' "/proc/$app_pid/stat")
    awk -v d=$((b - a)) -v t="$ticks" -v s="$1" 'BEGIN { printf "%.2f", 100 * d / t / s }'
}

launch 0  # the cold start fills the shader cache
stop
times=() cpus=()
for k in 1 2 3; do
    launch $k
    times+=("$launched")
    cpus+=("$launch_cpu")
    [[ $k -lt 3 ]] && stop
done
echo "launch_ms=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 2p)"
echo "launch_all_ms=${times[*]}"
echo "launch_cpu_ms=$(printf '%s\n' "${cpus[@]}" | sort -n | sed -n 2p)"

sleep 2
echo "shown_cpu_percent=$(cpu 5)"
window=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n 1)
xdotool windowminimize "$window" 2>/dev/null
sleep 0.5
if xwininfo -id "$window" | grep -q IsViewable; then
    # No window manager iconifies it on this screen: unmapped, as one would.
    xdotool windowunmap "$window"
    echo "minimised_by=unmapping (no window manager)"
fi
sleep 1
echo "minimised_cpu_percent=$(cpu 10)"
