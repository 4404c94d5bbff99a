#!/bin/sh
# Start-up to the first shown frame: orvane-player on the sample course's first lesson, against
# mpv playing the same clip with the same sentences as an SRT subtitle file; both under one Xvfb
# display, RUNS runs each, taking turns (player, mpv, mpv --frames=1, player, ...), after one
# warm-up run each (the first run of a machine fills its caches). Each figure is printed as its
# median, min and max over the runs, with every run.
#
# What is measured, for each program: the wall time from just before it is started (the shell's
# clock, before the fork) to the moment its first video frame is shown, as the program itself
# reports it in milliseconds since the epoch:
#   orvane-player: ORVANE_PLAYER_FIRST_FRAME=FILE, the moment a video widget of its window first
#     painted a frame of the clip (the frame mpv decoded and the player drew, painted into the
#     window; a black widget before the first frame does not count). Opening the lesson's clip
#     shows its first frame without a play, so nothing is pressed: the figure holds the
#     program's loading, the Qt start, the course and lesson load, the clip opened and its first
#     frame. ORVANE_PLAYER_SCRIPT only waits and closes the window.
#   mpv: a Lua hook on its first "playback-restart" event (the first frame is out on its
#     window, playback begins); mpv plays at once. Also mpv --frames=1 to its exit, for reference.
#   "of which" rows: the player's own clock (from the top of its main(), not from the fork) when
#     the host called the lesson tool's Init and Startup.
#
#   bench/startup.sh [RUNS]      (default 9)
# ORVANE_PLAYER: the orvane-player program (default: bin/orvane-player in the build folder
# ORVANE_STARTUP_BUILD, default build-bench-player next to the checkout, built when missing).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-9}
course="$root/samples/course"
lesson="$course/lessons/01-greetings.txt"
clip="$course/video/$(sed -n 's/^VIDEO //p' "$lesson" | head -1 | tr -d '\r')"

player=${ORVANE_PLAYER:-}
if [ -z "$player" ]; then
    build=${ORVANE_STARTUP_BUILD:-$(dirname "$root")/build-bench-player}
    player="$build/bin/orvane-player"
    if [ ! -x "$player" ]; then
        cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DORVANE_TESTS=OFF \
            -DORVANE_AUTOMATION=ON >/dev/null
        cmake --build "$build" -j4 --target orvane-player orvane_tool_qt >/dev/null
    fi
fi
command -v mpv >/dev/null || { echo "mpv is not installed (Debian: apt-get install mpv)"; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The lesson's sentences as SRT: "Actor: text" from AVSTART to AVEND.
awk '
function stamp(s,   h, m, ms) { ms = int(s * 1000 + 0.5); h = int(ms / 3600000); ms -= h * 3600000;
    m = int(ms / 60000); ms -= m * 60000; return sprintf("%02d:%02d:%02d,%03d", h, m, int(ms / 1000), ms % 1000) }
function flush() { if (text != "") { n++; printf "%d\n%s --> %s\n%s: %s\n\n", n, stamp(a), stamp(b), actor, text }; text = "" }
{ sub(/\r$/, "") }
/^ACTOR / { flush(); actor = substr($0, 7) }
/^TEXT /  { text = substr($0, 6); sub(/ *\[CT.*$/, "", text) }
/^AVSTART / { a = substr($0, 9) + 0 }
/^AVEND /   { b = substr($0, 7) + 0 }
END { flush() }' "$lesson" >"$work/lesson.srt"

printf 'advance 300\nquit\n' >"$work/play.txt"
cat >"$work/first-frame.lua" <<'LUA'
local done = false
mp.register_event("playback-restart", function()
    if done then return end
    done = true
    local f = io.popen("date +%s%3N")
    local now = f:read("*l")
    f:close()
    local out = io.open(os.getenv("FIRST_FRAME_FILE"), "w")
    out:write(now)
    out:close()
    mp.command("quit")
end)
LUA

cat >"$work/runs.sh" <<'RUNS'
#!/bin/sh
set -u
now() { date +%s%3N; }
one_player() {
    rm -f "$W/frame"
    t0=$(now)
    rm -f "$W/log"
    ORVANE_PLAYER_FIRST_FRAME="$W/frame" ORVANE_PLAYER_SCRIPT="$W/play.txt" ORVANE_PLAYER_LOG="$W/log" \
        timeout 60 "$PLAYER" --course "$COURSE" >/dev/null 2>&1
    [ -s "$W/frame" ] && echo $(( $(cat "$W/frame") - t0 )) || echo "none"
    # The player's own clock (from its start): the lesson tool's Init and Startup called.
    init=$(grep '"IToolTalk_Init"' "$W/log" | head -1 | sed 's/.*"t":\([0-9]*\).*/\1/')
    shown=$(grep '"IToolTalk_Startup"' "$W/log" | head -1 | sed 's/.*"t":\([0-9]*\).*/\1/')
    echo "player-init ${init:-none}" >&2
    echo "player-startup ${shown:-none}" >&2
}
one_mpv() {
    rm -f "$W/frame"
    t0=$(now)
    FIRST_FRAME_FILE="$W/frame" timeout 60 mpv --no-config --really-quiet --ao=null --vo=x11 \
        --sub-file="$W/lesson.srt" --script="$W/first-frame.lua" "$CLIP" >/dev/null 2>&1
    [ -s "$W/frame" ] && echo $(( $(cat "$W/frame") - t0 )) || echo "none"
}
one_mpv_frames1() {
    t0=$(now)
    timeout 60 mpv --no-config --really-quiet --ao=null --vo=x11 --frames=1 \
        --sub-file="$W/lesson.srt" "$CLIP" >/dev/null 2>&1
    echo $(( $(now) - t0 ))
}
one_player >/dev/null 2>&1; one_mpv >/dev/null   # warm-up
i=0
while [ "$i" -lt "$RUNS" ]; do
    echo "player $(one_player 2>>"$W/extra.txt")"
    echo "mpv $(one_mpv)"
    echo "mpv-frames1 $(one_mpv_frames1)"
    i=$((i + 1))
done
RUNS

W="$work" PLAYER="$player" COURSE="$course" CLIP="$clip" RUNS="$runs" \
    xvfb-run -a -s "-screen 0 1280x1024x24" sh "$work/runs.sh" >"$work/results.txt"
tail -n $((2 * runs)) "$work/extra.txt" >>"$work/results.txt"

echo "Start-up to the first shown frame, $runs runs each (ms; under Xvfb, $(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg))"
echo "clip: $clip, $(grep -c -- '-->' "$work/lesson.srt") sentences"
awk '
{ v[$1] = v[$1] " " $2 }
END {
    split("player player-init player-startup mpv mpv-frames1", order, " ")
    label["player"] = "orvane-player (lesson opened, to first frame)"
    label["player-init"] = "  of which: IToolTalk_Init called (player clock)"
    label["player-startup"] = "  of which: IToolTalk_Startup called (player clock)"
    label["mpv"] = "mpv --vo=x11 + SRT (to first frame)"
    label["mpv-frames1"] = "mpv --frames=1 (to exit)"
    for (k = 1; k <= 5; k++) {
        name = order[k]; n = split(v[name], xs, " "); cnt = 0
        for (i = 1; i <= n; i++) if (xs[i] != "none") ys[++cnt] = xs[i] + 0
        # Sorted (insertion sort: a few runs) for the median.
        for (i = 2; i <= cnt; i++) { y = ys[i]; for (j = i - 1; j >= 1 && ys[j] > y; j--) ys[j + 1] = ys[j]; ys[j + 1] = y }
        median = cnt == 0 ? "-" : (cnt % 2 ? ys[(cnt + 1) / 2] : int((ys[cnt / 2] + ys[cnt / 2 + 1]) / 2))
        printf "  %-52s median %4s  min %4s  max %4s  runs:%s\n", label[name], median,
            cnt ? ys[1] : "-", cnt ? ys[cnt] : "-", v[name]
    }
}' "$work/results.txt"
