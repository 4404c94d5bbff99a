#!/bin/sh
# The desktop entry and the AppStream metainfo pass their validators, and the metainfo's newest
# release is the version being built (a version raised without a release entry fails here).
#
#   packaging/test-desktop.sh DESKTOP_FILE METAINFO VERSION
set -eu
desktop=$1 metainfo=$2 version=$3
for tool in desktop-file-validate appstreamcli; do
    if ! command -v $tool >/dev/null 2>&1; then
        # CI installs them: there a missing tool is a failure, never a skip.
        [ "${CI:-}" = true ] && { echo "FAIL: $tool is missing" >&2; exit 1; }
        echo "SKIP: $tool is missing (Debian: apt-get install desktop-file-utils appstream)"
        exit 77
    fi
done
desktop-file-validate "$desktop"
appstreamcli validate --no-net "$metainfo"
newest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
if [ "$newest" != "$version" ]; then
    echo "FAIL: the newest release in $metainfo is '$newest', the project's version is $version" >&2
    exit 1
fi
# The entry names the icon and the metainfo names the entry.
id=$(basename "$desktop" .desktop)
grep -qx "Icon=$id" "$desktop" || { echo "FAIL: the entry's icon is not $id" >&2; exit 1; }
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    { echo "FAIL: the metainfo does not launch $id.desktop" >&2; exit 1; }
