#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config python3
  g++ clang-14 libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libicu-dev libcairo2-dev libpixman-1-dev libpango1.0-dev libffi-dev
  systemtap-sdt-dev
  libespeak-ng-dev libssl-dev
  fonts-dejavu-core fonts-inter-variable fonts-vlgothic libfontconfig-dev
  libdbus-1-dev dbus-daemon
  socat
  libpng-dev libjpeg62-turbo-dev libgif-dev libtiff-dev
  pngcheck libjpeg-turbo-progs libtiff-tools giflib-tools imagemagick file
  libsqlite3-dev sqlite3
  libxcb1-dev libxcb-randr0-dev libxcb-cursor-dev libxcb-xtest0-dev libxcb-xkb-dev libxcb-xinerama0-dev
  libxkbcommon-dev libxkbcommon-x11-dev xvfb xclip
  poppler-utils
  libsndfile1-dev libasound2-dev sox
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
