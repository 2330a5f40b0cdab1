# Sourced by the bench's probes of the real program: a work folder, removed on exit together with the program under
# test ($app_pid) and the X server, and start_virtual_screen, which starts a 1080 x 1920 Xvfb screen on a display
# number the server picks itself and exports DISPLAY; it returns 1 when the server does not start.
work=$(mktemp -d)
xvfb_pid= app_pid=
cleanup() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

start_virtual_screen() {
    Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [[ -s $work/display ]] && break
        sleep 0.1
    done
    [[ -s $work/display ]] || return 1
    export DISPLAY=":$(head -n 1 "$work/display")"
}
