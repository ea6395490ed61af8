#!/usr/bin/env bash
# Installs the build into a temporary prefix, then starts the installed program headless from
# another folder: it must find its content under the prefix, not in the source tree.
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
for f in bin/supplyrun share/supplyrun/content/build.json share/applications/io.github.supplyrun.SupplyRun.desktop \
         share/metainfo/io.github.supplyrun.SupplyRun.metainfo.xml \
         share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/supplyrun.png; do
  [ -f "$tmp/prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
mkdir "$tmp/elsewhere"
cd "$tmp/elsewhere"
"$tmp/prefix/bin/supplyrun" validate --data-dir "$tmp/data" > validate.txt 2>&1 || { cat validate.txt; exit 1; }
grep -q "$tmp/prefix/share/supplyrun/content/scenes/menu.json" validate.txt || { echo "content not from the prefix:"; cat validate.txt; exit 1; }
# Progress goes to the XDG data folder when no --data-dir is given.
XDG_DATA_HOME="$tmp/xdg" "$tmp/prefix/bin/supplyrun" --headless --frames 30 > run.txt 2>&1 || { cat run.txt; exit 1; }
grep -q "played 30 frames" run.txt || { cat run.txt; exit 1; }
[ -d "$tmp/xdg/supplyrun" ] || { echo "no progress under \$XDG_DATA_HOME/supplyrun"; exit 1; }
echo "installed program ran from $tmp/prefix"
