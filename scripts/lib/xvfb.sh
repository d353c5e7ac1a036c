# Sourced by the scripts that run the program on a display of its own: one Xvfb without a window manager,
# as on a bare X display.
# start_xvfb <scratch folder> [WxH]: starts the server, with a screen of 1280x1024 unless given, and waits until
# it takes connections; sets $xvfb_pid, exports DISPLAY, QT_QPA_PLATFORM=xcb and a private XDG_RUNTIME_DIR in
# the scratch folder.
# stop_xvfb: stops it; call it from the caller's exit trap.

xvfb_pid=
start_xvfb() {
    local scratch=$1 size=${2:-1280x1024}
    # -noreset: an X server resets whenever its last client leaves, and refuses connections meanwhile, which
    # is between every two runs of a program.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$scratch/display" 2>"$scratch/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$scratch/display" ] && break
        sleep 0.05
    done
    if [ ! -s "$scratch/display" ]; then
        echo "Xvfb did not start:" >&2
        cat "$scratch/xvfb.log" >&2
        exit 1
    fi
    export DISPLAY=":$(head -n1 "$scratch/display")"
    export QT_QPA_PLATFORM=xcb
    export XDG_RUNTIME_DIR="$scratch/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    # The server names its display a moment before it takes connections.
    for _ in $(seq 100); do
        xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    echo "Xvfb at $DISPLAY takes no connections" >&2
    exit 1
}

stop_xvfb() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    fi
}
