#!/usr/bin/env bash
# The soak's learner script: the same seed gives the same script, another seed another; the
# pauses fill the minutes asked for, every kind of input is in it and it ends by quitting.
set -euo pipefail
soak=$1
a=$("$soak" --script 3 42)
b=$("$soak" --script 3 42)
c=$("$soak" --script 3 43)
[ "$a" = "$b" ] || { echo "seed 42 gave two scripts"; exit 1; }
[ "$a" != "$c" ] || { echo "seeds 42 and 43 gave the same script"; exit 1; }
paused=$(echo "$a" | awk '$1 == "advance" {ms += $2} END {print ms}')
((paused >= 180000 && paused < 181000)) || { echo "pauses of $paused ms for 3 minutes"; exit 1; }
# Here-strings, not pipes: grep -q stops at its first match, and with pipefail the writer's
# broken pipe (a long script, a busy machine) failed the test.
for kind in "press frmPavo " "press frmPavoSeeAll " "press frmPavoNavigation " \
    "press frmPavoToolbar " "click rtfText " "click rtfTextBox" "enter rtfText " "poke " \
    "slider click " "slider drag " "key Space" "key Left" "key Right" "key Tab" "key F1" \
    "key Escape" "panel mic " "panel recmode " "lesson " "dump"; do
    grep -q "^$kind" <<<"$a" || { echo "no \"$kind\" step"; exit 1; }
done
if grep -q "btnExit" <<<"$a"; then echo "the learner leaves the course"; exit 1; fi
[ "$(echo "$a" | tail -1)" = "quit" ] || { echo "the script does not end by quitting"; exit 1; }
"$soak" --script 0 1 >/dev/null 2>&1 && { echo "0 minutes accepted"; exit 1; }
"$soak" --script 2 x >/dev/null 2>&1 && { echo "a seed that is not a number accepted"; exit 1; }
echo "ok"
