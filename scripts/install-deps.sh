#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs to build, run and be tested,
# and nothing when they are all there already.
set -euo pipefail

packages=(
  cmake g++ make
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-tools-dev libgl-dev
  qt6-qpa-plugins gstreamer1.0-plugins-good gstreamer1.0-plugins-base
  fonts-noto-cjk qt6-translations-l10n
  xvfb xauth
  clang libclang-rt-14-dev
  dpkg-dev file appstream desktop-file-utils xdotool openbox
  parallel
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
