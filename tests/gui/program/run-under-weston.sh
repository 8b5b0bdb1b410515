#!/bin/sh
# Runs a test program as a native Wayland client of a weston of its own, on
# weston's headless backend, and exits with the program's status:
#   run-under-weston.sh PROGRAM [ARGUMENT...]
#
# The headless backend has no seat: no window ever holds the keyboard, and
# Qt's Wayland text input fails on the first key event, so input methods are
# turned off. Keys a test sends straight to a widget still reach it.
set -eu

runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"

quote() {
    printf "'%s'" "$(printf '%s' "$1" | sed "s/'/'\\\\''/g")"
}

# weston starts the client once it is ready and ends when the client ends.
{
    echo '#!/bin/sh'
    echo 'unset DISPLAY'
    printf 'QT_QPA_PLATFORM=wayland QT_IM_MODULE=none'
    for argument in "$@"; do
        printf ' %s' "$(quote "$argument")"
    done
    echo
    echo "echo \$? > $(quote "$runtime/status")"
} > "$runtime/client"
chmod +x "$runtime/client"

cat > "$runtime/weston.ini" <<INI
[core]
idle-time=0

[autolaunch]
path=$runtime/client
watch=true
INI

XDG_RUNTIME_DIR=$runtime timeout 240 weston --backend=headless-backend.so --socket=dirdock-test \
    --config="$runtime/weston.ini" --log="$runtime/weston.log" || true

if [ ! -s "$runtime/status" ]; then
    echo "run-under-weston: the program did not run; weston's log:" >&2
    cat "$runtime/weston.log" >&2
    exit 1
fi
exit "$(cat "$runtime/status")"
