#!/bin/sh
# Installs what dirdock needs on Debian 12, and nothing that is there already.
#   install-deps.sh run      building and running the program (X11 or Wayland)
#   install-deps.sh package  that, and making the Debian package
#   install-deps.sh test     that of run, and building and running the tests
#                            and benchmarks (the default); the tests of running
#                            without a session bus need an X server and the bus
#                            tools, dbus-launch among them, to see a bus launched
#   install-deps.sh ci       all of the above, and checking the package
#   install-deps.sh fuzz     building the fuzz targets: clang and its runtime
#                            libraries, which hold libFuzzer and the sanitizers
set -eu

run="build-essential cmake ninja-build pkg-config libxcb1-dev qt6-base-dev qt6-base-dev-tools libgl-dev
qt6-wayland libicu-dev fonts-dejavu-core"
package="$run file"
test="$run libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation
weston desktop-file-utils appstream xvfb dbus-daemon dbus-bin dbus-x11"
ci="$test $package lintian"
fuzz="build-essential cmake ninja-build libicu-dev clang libclang-rt-14-dev"

case "${1:-test}" in
    run) packages=$run ;;
    package) packages=$package ;;
    test) packages=$test ;;
    ci) packages=$ci ;;
    fuzz) packages=$fuzz ;;
    *) echo "usage: $0 [run|package|test|ci|fuzz]" >&2; exit 2 ;;
esac

missing=""
for package in $packages; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    sudo=""
else
    sudo="sudo"
fi
echo "Installing:$missing"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
