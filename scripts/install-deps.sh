#!/usr/bin/env bash
# Installs the Debian packages Nembra needs to build, test and run, and any packages named as
# arguments. Idempotent: quiet when all is there.
set -euo pipefail

PACKAGES=(
  cmake g++ pkg-config make
  openjdk-17-jdk
  libwpewebkit-1.1-dev libwpebackend-fdo-1.0-dev libsoup-3.0-dev libwayland-dev
  libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libx11-dev libxi-dev libxtst-dev
  liblwjgl-java liblwjgl-java-jni x11-xserver-utils xvfb xauth
  libgoogle-gson-java
  libgtest-dev libjson-glib-dev
  python3 procps iproute2
  "$@"
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" = 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
$sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
