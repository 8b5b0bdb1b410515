#!/bin/sh
# Installs what building, running and testing dirdock needs on Debian 12,
# and nothing that is there already. The tests of running without a session
# bus need an X server and the bus tools, dbus-launch among them, so that
# they can see a bus being launched.
set -eu

packages="build-essential cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation fonts-dejavu-core
xvfb dbus-daemon dbus-bin dbus-x11"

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
