#!/usr/bin/env bash
# The app in a real X window on a virtual screen, played by real clicks and keys. At each window size it opens the
# collection, a click starts the first game listed, Escape leaves the game and Escape again leaves the app. Each step
# is photographed into the picture folder for a person to look at. Checked: the window shows what drive draws at
# that size, the click starts the game, a resize is drawn to the new far corner, the app exits with status 0 and
# the game's progress is on disk in the app's own data folder. Then, as a kiosk runs it, with no window manager on
# the screen and no driver named: --fullscreen fills the screen and lays the picture out for the window's real
# size, and follows the window when it is made smaller; a second copy on that copy's data folder ends with status
# 1 and one line, and no window of its own is ever made.
#
# Usage: real_window.sh MINIGAMES DRIVE PICTURE_FOLDER. Exits 77 (skipped) without Xvfb, xdotool, xev or ImageMagick.
set -euo pipefail
minigames=$1 drive=$2 pictures=$3

skip() {
    echo "SKIPPED: $*"
    exit 77
}
fail() {
    echo "FAILED: $*"
    exit 1
}
for tool in Xvfb xdotool xwininfo xev import identify convert compare; do
    command -v "$tool" >/dev/null ||
        skip "$tool is not installed; the packages xvfb, xdotool, x11-utils and imagemagick give the real window test"
done

work=$(mktemp -d)
xvfb_pid='' app_pid='' xev_pid=''
cleanup() {
    if [[ -n $app_pid ]]; then kill "$app_pid" 2>/dev/null || true; fi
    if [[ -n $xev_pid ]]; then kill "$xev_pid" 2>/dev/null || true; fi
    if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$pictures"

# A virtual screen that holds the largest window in either shape, on a display number that Xvfb picks itself.
Xvfb -displayfd 3 -screen 0 2400x2400x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.1
done
[[ -s $work/display ]] || skip "Xvfb did not start: $(tail -n 1 "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"
export SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/xdg
# With a display the window library opens a message-bus connection whose buffers the bus library keeps to the end;
# in a sanitizer build that would be the only leak reported, and not ours.
echo "leak:libdbus-1.so" >"$work/leaks.supp"
export LSAN_OPTIONS="suppressions=$work/leaks.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# Pixels differing by more than 8% between two pictures of one size.
differing() { (compare -metric AE -fuzz 8% "$1" "$2" null: 2>&1 || true) | awk '{ printf "%.0f", $1 }'; }
# The colour of one pixel, as ImageMagick names it.
pixel() { convert "$1" -format "%[pixel:p{$2,$3}]" info:; }
# The window's picture.
photograph() { import -window "$window" "$1"; }

# Waits (up to a minute) until the window shows a picture that differs from `$1` by at most `$2` pixels (`near`) or
# by more than `$2` (`far`), and has stopped changing; leaves it in `$3`.
await_picture() {
    local reference=$1 limit=$2 how=$3 out=$4 last='' d
    for _ in $(seq 120); do
        sleep 0.5
        kill -0 "$app_pid" 2>/dev/null || fail "the app ended early: $(tail -n 3 "$work/err")"
        photograph "$out"
        d=$(differing "$reference" "$out")
        if [[ $how == near && $d -le $limit ]] || [[ $how == far && $d -gt $limit && -n $last &&
            $(differing "$last" "$out") -eq 0 ]]; then
            return 0
        fi
        cp "$out" "$work/last.png"
        last=$work/last.png
    done
    fail "the window never showed the expected picture ($how $reference, last $d pixels differing)"
}

# What drive draws at size `$1` once the collection is up, into `$pictures/drive-$1.png`; its answers go to stdout.
drive_collection() {
    printf 'draw on\nframes 120\nstate\nshot %s\n' "$pictures/drive-$1.png" |
        env -u DISPLAY SDL_VIDEODRIVER=offscreen "$drive" --size "$1" --data-dir "$work/probe-$1"
}

# Starts the app with the arguments given, its output in $work/out and $work/err, and waits for its window.
start_app() {
    "$minigames" "$@" >"$work/out" 2>"$work/err" &
    app_pid=$!
    window=''
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n 1) && [[ -n $window ]] && break
        kill -0 "$app_pid" 2>/dev/null || fail "the app ended before its window showed: $(tail -n 3 "$work/err")"
        sleep 0.1
    done
    [[ -n $window ]] || fail "no window appeared for $*"
}

# The window's place and size, as "X Y WxH".
placement() {
    xwininfo -id "$window" |
        awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4} /Width:/{w=$2} /Height:/{h=$2}
             END{print x, y, w "x" h}'
}

# Escape, in the collection, ends the app, with status 0.
end_app() {
    xdotool key Escape
    local status=0
    for _ in $(seq 300); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$app_pid" 2>/dev/null && fail "the app did not end after Escape"
    wait "$app_pid" || status=$?
    app_pid=''
    [[ $status -eq 0 ]] || fail "the app ended with status $status: $(tail -n 3 "$work/err")"
}

for size in 540x960 960x540 1080x2400; do
    w=${size%x*} h=${size#*x}
    echo "== $size"

    # What drive draws at this size once the collection is up, and where its first game's row is.
    expected=$pictures/drive-$size.png
    answers=$(drive_collection "$size")
    row=$(grep -o '"name":"playnow","x":[-0-9.e]*,"y":[-0-9.e]*,"game":"[^"]*"' <<<"$answers" | head -n 1)
    [[ -n $row ]] || fail "drive lists no game in the collection at $size"
    game=$(sed 's/.*"game":"\([^"]*\)"/\1/' <<<"$row")
    x=$(sed 's/.*"x":\([-0-9.e]*\),.*/\1/' <<<"$row" | cut -d. -f1)
    y=$(sed 's/.*"y":\([-0-9.e]*\),.*/\1/' <<<"$row" | cut -d. -f1)

    data=$work/data-$size
    SDL_VIDEODRIVER=x11 start_app --size "$size" --data-dir "$data"
    xdotool windowmove "$window" 0 0
    read -r _ _ shown < <(placement)
    [[ $shown == "$size" ]] || fail "the window is $shown, not $size"

    # 1. The collection, as drive draws it (0.5% of the pixels may differ: timing of the last animation frames).
    collection=$pictures/collection-$size.png
    await_picture "$expected" $((w * h / 200)) near "$collection"
    echo "collection shown: $collection"

    # 2. A click on the first game's row starts it.
    xdotool mousemove --window "$window" "$x" $((h - 1 - y))
    sleep 0.2
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
    ingame=$pictures/game-$size.png
    await_picture "$collection" $((w * h / 20)) far "$ingame"
    echo "game $game shown: $ingame"

    # 3. Turned to the other shape and back, the whole window is drawn: the new far corner is no stale pixel but
    #    the game's own, as a fresh start at that shape would show.
    xdotool windowsize "$window" "$h" "$w"
    turned=$pictures/game-$size-turned.png
    near=$(pixel "$ingame" $((w - 1)) 0) far='' shape=''
    for _ in $(seq 120); do
        sleep 0.5
        photograph "$turned"
        shape=$(identify -format '%wx%h' "$turned")
        far=$(pixel "$turned" $((h - 1)) 0)
        [[ $shape == "${h}x${w}" && $far == "$near" ]] && break
    done
    [[ $shape == "${h}x${w}" ]] || fail "the turned window is $shape, not ${h}x${w}"
    [[ $far == "$near" ]] || fail "the turned window's far corner is $far, the game's background $near"
    echo "turned to ${h}x${w}: $turned"
    xdotool windowsize "$window" "$w" "$h"
    sleep 1

    # 4. Escape leaves the game for the collection, Escape again leaves the app, with status 0.
    xdotool key Escape
    back=$pictures/back-$size.png
    await_picture "$collection" $((w * h / 200)) near "$back"
    echo "back in the collection: $back"
    end_app
    echo "ended with status 0"

    # 5. The game's progress is in the app's own data folder, read back by drive from a copy of it.
    cp -r "$data" "$work/copy-$size"
    lives=$(printf 'get %s_lives\nget appstarts\n' "$game" |
        env -u DISPLAY SDL_VIDEODRIVER=offscreen "$drive" --data-dir "$work/copy-$size")
    grep -q '{"value":5}' <<<"$(head -n 1 <<<"$lives")" || fail "no lives of $game on disk: $lives"
    grep -q '{"value":[1-9]' <<<"$(tail -n 1 <<<"$lives")" || fail "no app start on disk: $lives"
    echo "progress on disk: $game has 5 lives"
done

# 6. --fullscreen where no window manager grants it, and no driver named: the window is made to fill the screen,
#    and the picture is laid out for it, as drive draws it at the screen's size; made smaller, the picture follows.
echo "== fullscreen"
screen=$(xdotool getdisplaygeometry | tr ' ' x)
drive_collection "$screen" >/dev/null
drive_collection 1000x1400 >/dev/null
data=$work/data-fullscreen
unset SDL_VIDEODRIVER
start_app --fullscreen --data-dir "$data"
[[ $(placement) == "0 0 $screen" ]] || fail "the fullscreen window is at $(placement), not 0 0 $screen"
await_picture "$pictures/drive-$screen.png" $((${screen%x*} * ${screen#*x} / 200)) near "$pictures/fullscreen.png"
echo "fullscreen $screen shown: $pictures/fullscreen.png"
xdotool windowsize "$window" 1000 1400
await_picture "$pictures/drive-1000x1400.png" $((1000 * 1400 / 200)) near "$pictures/fullscreen-made-smaller.png"
echo "made 1000x1400, laid out again: $pictures/fullscreen-made-smaller.png"

# 7. A second copy on the running copy's data folder says so in one line and ends with status 1, and the screen
#    sees no window of its own.
xev -root -event substructure >"$work/xev" 2>&1 &
xev_pid=$!
sleep 0.5
second=0
timeout 30 "$minigames" --data-dir "$data" >"$work/second.out" 2>"$work/second.err" || second=$?
sleep 0.5
kill "$xev_pid"
xev_pid=''
[[ $second -eq 1 ]] || fail "the second copy ended with status $second: $(cat "$work/second.err")"
[[ $(wc -l <"$work/second.err") -eq 1 && ! -s $work/second.out ]] ||
    fail "the second copy printed: $(cat "$work/second.out" "$work/second.err")"
grep -q "another copy of minigames is running on the data folder" "$work/second.err" || fail "$(cat "$work/second.err")"
! grep -q CreateNotify "$work/xev" || fail "the second copy made a window: $(grep -A2 CreateNotify "$work/xev")"
echo "second copy refused: $(cat "$work/second.err")"
end_app
echo "PASSED"
