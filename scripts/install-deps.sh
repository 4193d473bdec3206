#!/usr/bin/env bash
# Installs the Debian packages Nembra needs to build, test and run on Debian 12 or 13, and any
# packages named as arguments. Idempotent: quiet when all is there.
set -euo pipefail

# Debian 12 has WebKit 2.38 (API 1.1) and OpenJDK 17; Debian 13 has WebKit 2.48 (API 2.0),
# OpenJDK 21, and no LWJGL 2 any more (see lwjgl_from_debian12).
. /etc/os-release
if [ "${VERSION_ID:-}" = 12 ]; then
  RELEASE_PACKAGES=(openjdk-17-jdk libwpewebkit-1.1-dev liblwjgl-java liblwjgl-java-jni)
  OLD_RELEASE_PACKAGES=()
else
  RELEASE_PACKAGES=(openjdk-21-jdk libwpewebkit-2.0-dev)
  OLD_RELEASE_PACKAGES=(liblwjgl-java liblwjgl-java-jni libjinput-java libjinput-jni)
fi

PACKAGES=(
  cmake g++ pkg-config make
  "${RELEASE_PACKAGES[@]}"
  libwpebackend-fdo-1.0-dev libsoup-3.0-dev libwayland-dev
  libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libx11-dev libxi-dev libxtst-dev libxfixes-dev
  x11-xserver-utils xvfb xauth
  libgoogle-gson-java
  libgtest-dev libjson-glib-dev
  libjogl2-java libjogl2-jni libgluegen2-jni libglfw3-dev
  python3 procps iproute2
  "$@"
)

not_installed() {
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}
mapfile -t missing < <(not_installed "${PACKAGES[@]}")
mapfile -t missing_old < <(not_installed "${OLD_RELEASE_PACKAGES[@]}")
[ ${#missing[@]} -eq 0 ] && [ ${#missing_old[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" = 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
apt=($sudo apt-get -o DPkg::Lock::Timeout=600)

# LWJGL 2 left Debian with 13. Debian 12's packages (a Java archive, and a JNI library that needs
# only libc and X11) are fetched from Debian's archive into a scratch folder, with a package list
# of their own, and installed as local files: the machine's package sources stay as they are.
lwjgl_from_debian12() {
  local scratch mirror
  scratch=$(mktemp -d)
  chmod 755 "$scratch"
  mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n 1)
  [ -n "$mirror" ] || mirror=$(awk '/^deb /{print $2; exit}' /etc/apt/sources.list 2>/dev/null)
  mkdir -p "$scratch/lists/partial" "$scratch/parts" "$scratch/debs"
  echo "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] ${mirror:-http://deb.debian.org/debian} bookworm main" \
    >"$scratch/sources.list"
  local old=(apt-get -o Dir::Etc::SourceList="$scratch/sources.list" -o Dir::Etc::SourceParts="$scratch/parts"
             -o Dir::State::Lists="$scratch/lists" -o Dir::Cache="$scratch")
  "${old[@]}" update -qq
  (cd "$scratch/debs" && "${old[@]}" download -qq "$@")
  chmod 644 "$scratch"/debs/*.deb
  "${apt[@]}" install -y -qq --no-install-recommends "$scratch"/debs/*.deb >/dev/null
  rm -rf "$scratch"
}

echo "installing: ${missing[*]} ${missing_old[*]}"
"${apt[@]}" update -qq
[ ${#missing[@]} -eq 0 ] || "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
[ ${#missing_old[@]} -eq 0 ] || lwjgl_from_debian12 "${missing_old[@]}"
