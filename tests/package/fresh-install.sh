#!/usr/bin/env bash
# A fresh install: builds the Debian package of the build tree, unpacks it into a
# temporary root and runs the unpacked program as a user with an empty home.
#
#   fresh-install.sh BUILD_DIR VERSION PRICE_LIST MODULE_FILE MODULE_DIR SHARE_DIR APP_ID
#
# MODULE_FILE is the editor module's file name (empty without the editor);
# MODULE_DIR and SHARE_DIR are where the program looks for its module and help
# page, relative to its bin folder. APP_ID is the program's reverse-DNS id.
set -euo pipefail
build=$1 version=$2 price_list=$3 module_file=$4 module_dir=$5 share_dir=$6 app_id=$7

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
# The desktop entry, the AppStream component and the icons are named by the id.
desktop=$root/usr/share/applications/$app_id.desktop
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
[ "$(ls "$root"/usr/share/applications)" = "$app_id.desktop" ] || fail "desktop entry name"
[ "$(ls "$root"/usr/share/metainfo)" = "$app_id.metainfo.xml" ] || fail "metainfo name"
desktop-file-validate "$desktop" || fail "desktop entry"
appstreamcli validate --no-net "$metainfo" || fail "metainfo"
grep -qxF "Icon=$app_id" "$desktop" || fail "desktop entry icon"
grep -qF "<id>$app_id</id>" "$metainfo" || fail "metainfo id"
grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "metainfo launchable"
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$app_id.svg" ] || fail "icon name"

export HOME=$work/home QT_QPA_PLATFORM=offscreen
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME
mkdir "$HOME"
kuaidi=$bin/kuaidi
data=$HOME/.local/share/kuaidi

[ "$("$kuaidi" --version)" = "kuaidi $version" ] || fail "--version"
paths=$("$kuaidi" paths)
[ "$paths" = "database: $data/kuaidishuju.mdb
browser profile: $data/kuaidi_browser" ] || fail "paths printed: $paths"

# Settings an older version kept under Qt's "Unknown Organization" move at the first
# start to the organisation of the id.
organization=$(cut -d. -f2 <<< "$app_id")
mkdir -p "$HOME/.config/Unknown Organization"
printf '[database]\nkind=file\nfile=/srv/kuaidi.mdb\n' > "$HOME/.config/Unknown Organization/kuaidi.conf"
"$kuaidi" --version > /dev/null
grep -qxF "file=/srv/kuaidi.mdb" "$HOME/.config/$organization/kuaidi.conf" || fail "settings not moved"
[ ! -e "$HOME/.config/Unknown Organization" ] || fail "former settings left behind"

"$kuaidi" import "$price_list" --name 示例快递 || fail "import"
[ -f "$data/kuaidishuju.mdb" ] || fail "no database file in $data"
quote=$("$kuaidi" quote 南京 5 --format tsv)
grep -qxF "$(printf '示例快递\t南京\t9\t5\t1\t0\t0\t\t1')" <<< "$quote" || fail "quote printed: $quote"
[ -z "$(find "$root" -name '*.mdb')" ] || fail "a database file was written beside the program"
echo "fresh install of $(basename "$deb") works"
