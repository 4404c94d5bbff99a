#!/bin/sh
# An installed tree works from wherever it is: installs the build into a scratch prefix, moves
# the prefix elsewhere, and runs the installed programs there. The player must find its tool
# library and the sample course beside itself, and the checker must pass the installed course.
#
#   packaging/test-install.sh BUILD TOOLDIR SAMPLEDIR   (the last two relative to the prefix)
set -eu
build=$1 tooldir=$2 sampledir=$3
scratch=$build/install-test
rm -rf "$scratch"
mkdir -p "$scratch/home"
cmake --install "$build" --prefix "$scratch/first" >"$scratch/install.log"
mv "$scratch/first" "$scratch/moved"
prefix=$scratch/moved
fail() { echo "FAIL: $*" >&2; exit 1; }

version=$("$prefix/bin/orvane-player" --version)
echo "$version" | grep -Eqx 'orvane-player [0-9]+\.[0-9]+\.[0-9]+' || fail "--version said: $version"
"$prefix/bin/orvane-check" "$prefix/$sampledir" >"$scratch/check.txt" ||
    fail "orvane-check on the installed sample course: $(cat "$scratch/check.txt")"
for program in orvane-import orvane-align orvane-compare; do
    if [ "$program" = orvane-import ] || [ -x "$build/bin/$program" ]; then
        [ -x "$prefix/bin/$program" ] || fail "$program is not installed"
    fi
done
[ -f "$prefix/$tooldir/liborvane_tool_sim.so" ] || fail "the simulated tool library is not installed"

# The player, with no course named, opens the installed sample course with the installed tool.
player() {
    HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/config XDG_DATA_HOME=$scratch/home/data \
        XDG_CACHE_HOME=$scratch/home/cache XDG_STATE_HOME=$scratch/home/state \
        QT_QPA_PLATFORM=offscreen timeout -k 5 60 "$prefix/bin/orvane-player" "$@"
}
mv "$prefix/$tooldir/liborvane_tool_qt.so" "$scratch/aside.so"
if player 2>"$scratch/err.txt"; then fail "the player ran without its tool library"; fi
grep -qF "$prefix/$tooldir/liborvane_tool_qt.so" "$scratch/err.txt" ||
    fail "the player did not look for its tool beside itself: $(cat "$scratch/err.txt")"
mv "$scratch/aside.so" "$prefix/$tooldir/liborvane_tool_qt.so"

printf 'quit\n' >"$scratch/script.txt"
ORVANE_PLAYER_SCRIPT=$scratch/script.txt ORVANE_PLAYER_LOG=$scratch/log.jsonl player \
    2>"$scratch/err.txt" || fail "the installed player failed: $(cat "$scratch/err.txt")"
grep -q '"lesson":"01-greetings","t":[0-9]*,"tool":"IToolTalk_Startup"' "$scratch/log.jsonl" ||
    fail "the installed player did not start the sample course's first lesson"
echo "installed tree at $prefix works"
