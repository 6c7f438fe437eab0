#!/usr/bin/env bash
# A fresh install: builds the Debian package of the build tree, unpacks it into a
# temporary root and runs the unpacked program as a user with an empty home.
#
#   fresh-install.sh BUILD_DIR VERSION PRICE_LIST MODULE_FILE MODULE_DIR SHARE_DIR
#
# MODULE_FILE is the editor module's file name (empty without the editor);
# MODULE_DIR and SHARE_DIR are where the program looks for its module and help
# page, relative to its bin folder.
set -euo pipefail
build=$1 version=$2 price_list=$3 module_file=$4 module_dir=$5 share_dir=$6

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

(cd "$build" && cpack -G DEB -B "$work/package") > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack could not build the package"; }
debs=("$work"/package/*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one package, found: ${debs[*]}"
deb=${debs[0]}
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"
lintian --fail-on error "$deb" || fail "lintian found errors"

root=$work/root
dpkg -x "$deb" "$root"
bin=$root/usr/bin
[ -f "$bin/$share_dir/help.html" ] || fail "no help page in $share_dir"
[ -z "$module_file" ] || [ -f "$bin/$module_dir/$module_file" ] ||
  fail "no editor module in $module_dir"
desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "desktop entry"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml || fail "metainfo"

export HOME=$work/home QT_QPA_PLATFORM=offscreen
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME
mkdir "$HOME"
kuaidi=$bin/kuaidi
data=$HOME/.local/share/kuaidi

[ "$("$kuaidi" --version)" = "kuaidi $version" ] || fail "--version"
paths=$("$kuaidi" paths)
[ "$paths" = "database: $data/kuaidishuju.mdb
browser profile: $data/kuaidi_browser" ] || fail "paths printed: $paths"

"$kuaidi" import "$price_list" --name 示例快递 || fail "import"
[ -f "$data/kuaidishuju.mdb" ] || fail "no database file in $data"
quote=$("$kuaidi" quote 南京 5 --format tsv)
grep -qxF "$(printf '示例快递\t南京\t9\t5\t1\t0\t0\t\t1')" <<< "$quote" || fail "quote printed: $quote"
[ -z "$(find "$root" -name '*.mdb')" ] || fail "a database file was written beside the program"
echo "fresh install of $(basename "$deb") works"
