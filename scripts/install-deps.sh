#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# Does nothing when every package is already present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-tools-dev qt6-tools-dev-tools
  qt6-webengine-dev qt6-webengine-dev-tools libgl-dev libxkbcommon-dev
  libgsf-1-dev libzip-dev zlib1g-dev libxlsxwriter-dev qt6-translations-l10n
  libbenchmark-dev sqlite3 libsqlite3-dev libqt6sql6-psql libpq-dev postgresql qtkeychain-qt6-dev
  fonts-noto-cjk xdg-utils
  dpkg-dev file desktop-file-utils appstream lintian
)
# Extra groups, named on the command line: the fixture scripts write workbooks with
# LibreOffice, openpyxl and xlwt; the fuzz targets need clang with libFuzzer.
for group in "$@"; do
  case "$group" in
    fixtures) packages+=(libreoffice-calc-nogui python3-openpyxl python3-xlwt) ;;
    fuzz) packages+=(clang libclang-rt-14-dev) ;;
    *) echo "unknown package group: $group" >&2; exit 1 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}; run as root or install them." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
