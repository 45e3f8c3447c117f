# shellcheck shell=bash
# Sourced by the scripts that drive the program in a real window on a virtual display.
#
# start_headless_display FOLDER SCREEN: starts Xvfb on a free display with a screen of SCREEN
# (e.g. 1024x768x24) and openbox on it, exports DISPLAY, and appends both pids to the caller's
# array `pids` for its cleanup to end. Their logs go to FOLDER. Fails, printing the log, when
# Xvfb does not start within 10 s.
#
# find_dialog: prints the window id of the program's dialog once it shows; fails when it does
# not show within 20 s.

start_headless_display() {
    local folder=$1 screen=$2
    # -displayfd: Xvfb picks a free display and writes its number once it accepts clients.
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$folder/display" 2>"$folder/xvfb.log" &
    pids+=($!)
    for _ in $(seq 100); do [ -s "$folder/display" ] && break; sleep 0.1; done
    if [ ! -s "$folder/display" ]; then
        echo "Xvfb did not start: $(cat "$folder/xvfb.log")" >&2
        return 1
    fi
    DISPLAY=:$(cat "$folder/display")
    export DISPLAY
    # A window manager, so that the dialog gets the keyboard focus.
    openbox >"$folder/openbox.log" 2>&1 &
    pids+=($!)
    sleep 1
}

find_dialog() {
    local window
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Image Processing$' |
        head -n 1)
    [ -n "$window" ] && echo "$window"
}
