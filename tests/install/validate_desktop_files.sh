#!/usr/bin/env bash
# desktop-file-validate and appstreamcli validate on the program's desktop entry and metainfo.
set -euo pipefail
app=$1
desktop-file-validate "$app/io.github.supplyrun.SupplyRun.desktop"
appstreamcli validate --no-net "$app/io.github.supplyrun.SupplyRun.metainfo.xml"
