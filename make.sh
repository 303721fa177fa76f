#!/usr/bin/env bash
# Velmora's two commands:
#   ./make.sh run    install what the build needs, build, start Velmora on examples/demo.VL2
#   ./make.sh test   install what the build needs, build, run every test
# VELMORA_BUILD_DIR (default build) and VELMORA_CMAKE_FLAGS adjust the build.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake pkg-config libsdl2-dev libfreetype-dev libfontconfig-dev
  libcairo2-dev libpng-dev fonts-liberation2 fonts-ipafont-gothic googletest libgtest-dev
  libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-apps poppler-utils clang libclang-rt-14-dev
  xdg-utils cups-client libfftw3-dev)

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

build() {
  local dir="${VELMORA_BUILD_DIR:-build}"
  # shellcheck disable=SC2086
  cmake -S . -B "$dir" ${VELMORA_CMAKE_FLAGS:-} >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}

case "${1:-}" in
  run)
    install_packages
    build
    exec "${VELMORA_BUILD_DIR:-build}/bin/velmora" examples/demo.VL2
    ;;
  test)
    install_packages
    build
    cd "${VELMORA_BUILD_DIR:-build}"
    ctest --output-on-failure -j "$(nproc)"
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
