#!/usr/bin/env bash
# Makes the sample course in samples/course (or in the folder given as the first argument):
# a short clip with spoken sentences, slow-speech sound files, button bitmaps, a wallpaper,
# cursors, bar scripts, help pages, settings.ini and two lessons whose clip positions are
# measured from the generated speech.
#
# Needs: espeak-ng, sox (soxi), ffmpeg with libvpx, libvorbis and drawtext, ImageMagick
# (convert), the DejaVu fonts. The result is committed, so running the sample needs none of them.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/course}
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
bold=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

for tool in espeak-ng sox soxi ffmpeg convert; do
    command -v "$tool" >/dev/null || { echo "make-sample.sh: $tool is missing" >&2; exit 1; }
done
for f in "$font" "$bold"; do
    [ -f "$f" ] || { echo "make-sample.sh: $f is missing (fonts-dejavu-core)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rm -rf "$out"
mkdir -p "$out"/{lessons,bitmaps,audio,support,video}

# The sentences: actor | espeak-ng voice | text spoken | text of the transcript (may hold a
# culture tip) | slow-speech file.
sentences=(
    "Anna|en-us+f3|Good morning!|Good morning!|anna01.wav"
    "Anna|en-us+f3|How are you today?|How are you today?|anna02.wav"
    "Ben|en+m3|Fine, thanks. And you?|Fine, thanks. And you? [CT Small talk comes first.]|ben01.wav"
    "Clara|en-gb+f4|Hello, I am Clara.|Hello, I am Clara.|clara01.wav"
    "Anna|en-us+f3|Nice to meet you, Clara.|Nice to meet you, Clara.|anna03.wav"
    "Ben|en+m3|See you tomorrow.|See you tomorrow. [CT A wave is polite.]|ben02.wav"
)
lead=1.0  # silence before the first sentence, seconds
gap=0.8   # silence between sentences
tail=1.2  # silence after the last one

rate=22050
trim_silence="silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse"

# --- Speech: one trimmed file per sentence at normal speed, one slow file each. ---
sox -n -r $rate -c 1 -b 16 "$work/lead.wav" trim 0 $lead
sox -n -r $rate -c 1 -b 16 "$work/gap.wav" trim 0 $gap
sox -n -r $rate -c 1 -b 16 "$work/tail.wav" trim 0 $tail
parts=("$work/lead.wav")
starts=()
ends=()
t=$lead
i=0
for s in "${sentences[@]}"; do
    IFS='|' read -r actor voice spoken shown slow <<<"$s"
    espeak-ng -v "$voice" -s 160 -w "$work/raw$i.wav" "$spoken"
    sox "$work/raw$i.wav" -r $rate -c 1 -b 16 "$work/s$i.wav" $trim_silence
    d=$(soxi -D "$work/s$i.wav")
    starts+=("$t")
    t=$(awk -v a="$t" -v b="$d" 'BEGIN { printf "%.3f", a + b }')
    ends+=("$t")
    [ $i -gt 0 ] && parts+=("$work/gap.wav")
    parts+=("$work/s$i.wav")
    t=$(awk -v a="$t" -v b="$gap" 'BEGIN { printf "%.3f", a + b }')
    espeak-ng -v "$voice" -s 95 -w "$work/slow$i.wav" "$spoken"
    sox "$work/slow$i.wav" -r 16000 -c 1 -b 16 "$out/audio/$slow" $trim_silence pad 0.2 0.2
    i=$((i + 1))
done
parts+=("$work/tail.wav")
sox "${parts[@]}" "$work/track.wav"
total=$(soxi -D "$work/track.wav")

# --- The clip: a coloured frame per speaker with the actor's name, a clock and a test pattern
# strip, VP8 video and Vorbis sound in WebM. ---
colour_of() {
    case "$1" in
        Anna) echo 0x8a3b3b ;;
        Ben) echo 0x2f5f8a ;;
        Clara) echo 0x3b7a4a ;;
        *) echo 0x404040 ;;
    esac
}
{
    printf '[0:v]'
    i=0
    for s in "${sentences[@]}"; do
        IFS='|' read -r actor voice spoken shown slow <<<"$s"
        a=${starts[$i]}
        b=${ends[$i]}
        c=$(colour_of "$actor")
        printf "drawbox=x=0:y=0:w=iw:h=ih-40:color=%s:t=fill:enable='between(t,%s,%s)'," "$c" "$a" "$b"
        printf "drawtext=fontfile=%s:text='%s':fontsize=40:fontcolor=white:x=(w-tw)/2:y=80:enable='between(t,%s,%s)'," \
            "$bold" "$actor" "$a" "$b"
        i=$((i + 1))
    done
    printf "drawtext=fontfile=%s:text='%%{pts\\\\:hms}':fontsize=16:fontcolor=white:x=8:y=8" "$font"
    printf '[v]\n'
} >"$work/filter.txt"
ffmpeg -hide_banner -loglevel error -y \
    -f lavfi -i "color=c=0x202830:size=320x240:rate=25:duration=$total" \
    -f lavfi -i "testsrc2=size=320x40:rate=25:duration=$total" \
    -i "$work/track.wav" \
    -filter_complex "[0:v][1:v]overlay=0:200[bg];$(sed 's/^\[0:v\]/[bg]/' "$work/filter.txt");[2:a]aresample=48000[a]" \
    -map "[v]" -map "[a]" -c:v libvpx -b:v 150k -g 50 -c:a libvorbis -q:a 1 -ac 1 \
    "$out/video/greetings.webm"

# --- Lessons: clip positions rounded outwards to hundredths. ---
avstart() { awk -v a="$1" 'BEGIN { printf "%.2f", int(a * 100) / 100 }'; }
avend() { awk -v a="$1" 'BEGIN { v = a * 100; r = int(v); if (r < v) r++; printf "%.2f", r / 100 }'; }
lesson_lines() {  # first and last sentence index
    local k
    for ((k = $1; k <= $2; k++)); do
        IFS='|' read -r actor voice spoken shown slow <<<"${sentences[$k]}"
        printf 'ACTOR %s\nTEXT %s\nAVSTART %s\nAVEND %s\nSLOWAUDIO %s\n' \
            "$actor" "$shown" "$(avstart "${starts[$k]}")" "$(avend "${ends[$k]}")" "$slow"
    done
}
{
    echo "VIDEO greetings.webm"
    lesson_lines 0 5
    echo "RESOPEN Culture Tips,culture.htm"
    echo "RESUPDATE Help,help.htm"
} >"$out/lessons/01-greetings.txt"
{
    echo "VIDEO greetings.webm"
    lesson_lines 3 5
    echo "RESOPEN Learning Strategies,strategies.htm"
} >"$out/lessons/02-introductions.txt"

cat >"$out/course.ini" <<'EOF'
# Lessons of the sample course, in order, with their titles
lessons/01-greetings.txt = Greetings
lessons/02-introductions.txt = Introductions
EOF

# --- Bitmaps. Type 109: four frames side by side (normal, pressed, hover, disabled). ---
# frame WIDTH HEIGHT BACKGROUND TEXTCOLOUR DX DY TEXT FILE
frame() {
    convert -size "$1x$2" xc:none -fill "$3" -stroke '#1c2733' -strokewidth 1 \
        -draw "roundrectangle 0,0 $(($1 - 1)),$(($2 - 1)) 6,6" \
        -stroke none -fill "$4" -font "$font" -pointsize 11 -gravity center \
        -annotate "+$5+$6" "$7" "$8"
}
# button FILE WIDTH HEIGHT TEXT
button() {
    frame "$2" "$3" '#3a6ea5' white 0 0 "$4" "$work/f0.png"
    frame "$2" "$3" '#24466b' white 1 1 "$4" "$work/f1.png"
    frame "$2" "$3" '#5b93d1' white 0 0 "$4" "$work/f2.png"
    frame "$2" "$3" '#9aa3ad' '#d8dde2' 0 0 "$4" "$work/f3.png"
    convert "$work/f0.png" "$work/f1.png" "$work/f2.png" "$work/f3.png" +append -strip \
        "$out/bitmaps/$1"
}
# One a line: FILE WIDTH HEIGHT TEXT (the rest of the line; none for a label of its own).
while read -r file width height text; do
    button "$file" "$width" "$height" "$text"
done <<'BUTTONS'
see_all.png 72 28 See All
play.png 72 28 Play
stop.png 72 28 Stop
back.png 72 28 Back
forward.png 72 28 Forward
text_on.png 72 28 Text on
text_off.png 72 28 Text off
slow.png 72 28 Slow
normal.png 72 28 Normal
replay.png 72 28 Replay
loop.png 72 28 Loop
shadow.png 72 28 Shadow
slower.png 72 28 Slower
faster.png 72 28 Faster
compare.png 72 28 Compare
primed.png 72 28 Hear first
sa_slow.png 72 28 Slow
sa_normal.png 72 28 Normal
sa_print.png 72 28 Print
sa_next.png 72 28 Next page
sa_prev.png 72 28 Prev page
sa_back.png 72 28
nav_prev.png 108 32 Previous lesson
nav_next.png 108 32 Next lesson
nav_list.png 108 32 Lessons
nav_exit.png 108 32 Exit
tb_help.png 92 32 Help
tb_culture.png 92 32 Culture Tips
tb_strategies.png 92 32 Strategies
BUTTONS

convert -size 800x600 gradient:'#e8eef5-#b8c8da' \
    -fill '#ffffff60' -draw "rectangle 0,538 800,600" -strip -quality 85 \
    "$out/bitmaps/wallpaper.jpg"
convert -size 800x600 gradient:'#f5efe6-#dacbb8' -strip -quality 85 \
    "$out/bitmaps/seeall.jpg"
# The recorder panel's pointer picture.
convert -size 32x32 xc:none -fill '#c03030' -draw "circle 16,16 16,4" -strip \
    "$out/bitmaps/mic_pointer.png"

# --- Cursors: a hand as PNG (the button cursor) and as .cur (the link cursor). ---
convert -size 32x32 xc:none -fill white -stroke black -strokewidth 1.5 \
    -draw "path 'M 9,2 L 13,2 L 13,13 L 25,15 L 25,26 L 20,30 L 11,30 L 5,20 L 9,18 Z'" \
    -strip "$out/support/hand.png"
# A .cur file is an .ico file with type 2 and the hot spot in place of planes and bit count.
convert "$out/support/hand.png" "$work/hand.ico"
{
    printf '\x00\x00\x02\x00'
    dd if="$work/hand.ico" bs=1 skip=4 count=6 status=none
    printf '\x0b\x00\x02\x00'  # hot spot (11, 2): the finger tip
    dd if="$work/hand.ico" bs=1 skip=14 status=none
} >"$out/support/link.cur"

# --- Bar scripts (format in docs/button-bars.md). Places are in the bar's own pixels. ---
cat >"$out/support/nav.bar" <<'EOF'
# Navigation bar of the sample course: NAME = TYPE,BITMAP,LEFT,TOP
btnPrevLesson = 109,nav_prev.png,0,6
btnPrevLesson.ToolTip = Previous lesson
btnNextLesson = 109,nav_next.png,116,6
btnNextLesson.ToolTip = Next lesson
btnLessonList = 109,nav_list.png,232,6
btnLessonList.ToolTip = All lessons of the course
btnExit = 109,nav_exit.png,348,6
btnExit.ToolTip = Leave the course
EOF
cat >"$out/support/toolbar.bar" <<'EOF'
; Toolbar of the sample course: the host's three resource buttons
Help = 109,tb_help.png,0,6
Help.ToolTip = How this lesson works
Culture Tips = 109,tb_culture.png,100,6
Culture Tips.ToolTip = About the culture behind the words
Learning Strategies = 109,tb_strategies.png,200,6
Learning Strategies.ToolTip = Ways to learn with this lesson
Learning Strategies.State = 1
EOF

# --- Help pages. ---
page() {  # FILE TITLE BODY
    cat >"$out/support/$1" <<EOF
<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>$2</title></head>
<body><h1>$2</h1>
$3
</body></html>
EOF
}
page help.htm "Help" "<p>Press <b>Play</b> to watch the clip; the transcript follows it and
the sentence being spoken is highlighted. Click a sentence to hear it again, or switch on
<b>Slow</b> first to hear it slowly.</p>
<p>Switch on the microphone and record mode on the recorder panel to record yourself after
each sentence, then press its play button to compare.</p>
<p><b>See All</b> shows the whole transcript in pages; you can print it from there.</p>"
page culture.htm "Culture Tips" "<p>Greetings depend on the time of day: <i>Good morning</i>
until noon, <i>Good afternoon</i> until the evening.</p>
<p>A short exchange of small talk usually comes before any business.</p>"
page strategies.htm "Learning Strategies" "<ol><li>Watch the whole clip once without the
transcript.</li><li>Listen to each sentence slowly, then at normal speed.</li><li>Record
yourself and compare.</li></ol>"

# --- Settings: an 800x600 view. ---
cat >"$out/settings.ini" <<'EOF'
# Settings of the sample course: an 800 by 600 pixel view.
# Video top left, transcript to its right, slider under the video, the recorder panel under
# the slider, the main buttons in a row; the See-All view covers the upper part of the view.
WIDTH = 800
HEIGHT = 600
PICTURE = wallpaper.jpg
frmPavoSeeAll.Wallpaper = seeall.jpg
BACKCOLOR = 15790320
BUTTONCURSOR = hand.png

Help = help.htm
CultureTip = culture.htm
LearningStrategy = strategies.htm

; Video
movQelMovie.Top = 10
movQelMovie.Left = 10
movQelMovie.Width = 320
movQelMovie.Height = 240
movQelMovie.TimeFormat = 0

; Transcript
rtfText.Top = 10
rtfText.Left = 345
rtfText.Width = 445
rtfText.Height = 330
rtfText.Visible = True
rtfText.ActorFontName = Arial
rtfText.ActorFontSize = 11
rtfText.TextFontName = Times New Roman
rtfText.TextFontSize = 12
rtfText.SeperatorFontName = Arial
rtfText.SeperatorFontSize = 11
rtfText.SeperatorChar = :
rtfText.SeperatorFontColor = RGB(128,128,128)
rtfText.UseSeperator = True
rtfText.LinkCursor = link.cur
rtfText.RolloverColor = RGB(200,30,30)
rtfText.TextFontColor = RGB(20,20,60)
rtfText.ActorFontColor = RGB(30,90,160)
rtfText.CultureTipChar = §

; Main buttons, in a row under the panel (places in the bar's pixels)
btnSeeAll.Bmp = see_all.png
btnSeeAll.Type = 109
btnSeeAll.Left = 10
btnSeeAll.Top = 352
btnSeeAll.ToolTip = See the whole transcript
btnVideoPlay.Bmp = play.png
btnVideoPlay.Left = 88
btnVideoPlay.Top = 352
btnVideoPlay.ToolTip = Play
btnVideoStop.Bmp = stop.png
btnVideoStop.Left = 166
btnVideoStop.Top = 352
btnVideoStop.Enabled = False
btnVideoStop.ToolTip = Stop
btnVideoRew.Bmp = back.png
btnVideoRew.Left = 244
btnVideoRew.Top = 352
btnVideoRew.ToolTip = Back one turn
btnVideoFwd.Bmp = forward.png
btnVideoFwd.Left = 322
btnVideoFwd.Top = 352
btnVideoFwd.ToolTip = Forward one turn
btnTextOn.Bmp = text_on.png
btnTextOn.Left = 400
btnTextOn.Top = 352
btnTextOn.ToolTip = Show the transcript
btnTextOff.Bmp = text_off.png
btnTextOff.Left = 478
btnTextOff.Top = 352
btnTextOff.ToolTip = Hide the transcript
btnSlowAudio.Bmp = slow.png
btnSlowAudio.Left = 556
btnSlowAudio.Top = 352
btnSlowAudio.ToolTip = Hear sentences slowly
btnNormAudio.Bmp = normal.png
btnNormAudio.Left = 634
btnNormAudio.Top = 352
btnNormAudio.Visible = True
btnNormAudio.ToolTip = Hear sentences at normal speed

; The practice buttons, in a second row under the labels
btnReplay.Bmp = replay.png
btnReplay.Left = 10
btnReplay.Top = 446
btnReplay.ToolTip = Hear this turn again
btnLoop.Bmp = loop.png
btnLoop.Left = 88
btnLoop.Top = 446
btnLoop.ToolTip = Hear this turn again and again (press again to end)
btnShadow.Bmp = shadow.png
btnShadow.Left = 166
btnShadow.Top = 446
btnShadow.ToolTip = Turn after turn, with a pause to repeat each (press again to end)
btnSlower.Bmp = slower.png
btnSlower.Left = 244
btnSlower.Top = 446
btnSlower.ToolTip = Play the clip slower
btnFaster.Bmp = faster.png
btnFaster.Left = 322
btnFaster.Top = 446
btnFaster.ToolTip = Play the clip faster
btnCompare.Bmp = compare.png
btnCompare.Left = 400
btnCompare.Top = 446
btnCompare.ToolTip = This turn, then your recording of it, then the turn again
btnPrimed.Bmp = primed.png
btnPrimed.Left = 478
btnPrimed.Top = 446
btnPrimed.ToolTip = Hear each turn before you read it (press again to show every line)

; Slider and recorder panel
sldVideoSlider.Visible = True
sldVideoSlider.Top = 254
sldVideoSlider.Left = 10
sldVideoSlider.Width = 320
sldVideoSlider.Height = 24
sldVideoSlider.Enabled = True
sldVideoSlider.BorderStyle = 0
sldVideoSlider.ForeColor = RGB(30,90,160)
sldVideoSlider.BackColor = RGB(232,238,245)
SR_Interface.Top = 284
SR_Interface.Left = 10
SR_Interface.Width = 320
SR_Interface.Height = 56
SR_Interface.MousePointer = 99
SR_Interface.MouseIcon = mic_pointer.png
SR_Interface.MicSwitchToolTip = Microphone on or off
SR_Interface.RecordModeButtonToolTip = Record after each sentence
SR_Interface.PlayButtonToolTip = Play your recording

; See-All view over the upper part of the view, two boxes side by side
frmPavoSeeAll.Visible = False
frmPavoSeeAll.Top = 0
frmPavoSeeAll.Left = 0
frmPavoSeeAll.Width = 800
frmPavoSeeAll.Height = 540
frmPavoSeeAll.btnSlowAudio.Bmp = sa_slow.png
frmPavoSeeAll.btnSlowAudio.Left = 20
frmPavoSeeAll.btnSlowAudio.Top = 490
frmPavoSeeAll.btnSlowAudio.ToolTip = Hear sentences slowly
frmPavoSeeAll.btnNormAudio.Bmp = sa_normal.png
frmPavoSeeAll.btnNormAudio.Left = 98
frmPavoSeeAll.btnNormAudio.Top = 490
frmPavoSeeAll.btnNormAudio.ToolTip = Hear sentences at normal speed
frmPavoSeeAll.btnPrint.Bmp = sa_print.png
frmPavoSeeAll.btnPrint.Left = 176
frmPavoSeeAll.btnPrint.Top = 490
frmPavoSeeAll.btnPrint.ToolTip = Print the transcript
frmPavoSeeAll.btnPagePrev.Bmp = sa_prev.png
frmPavoSeeAll.btnPagePrev.Left = 254
frmPavoSeeAll.btnPagePrev.Top = 490
frmPavoSeeAll.btnPagePrev.ToolTip = Previous page
frmPavoSeeAll.btnPageNext.Bmp = sa_next.png
frmPavoSeeAll.btnPageNext.Left = 332
frmPavoSeeAll.btnPageNext.Top = 490
frmPavoSeeAll.btnPageNext.ToolTip = Next page
frmPavoSeeAll.btnBack.Bmp = sa_back.png
frmPavoSeeAll.btnBack.Left = 410
frmPavoSeeAll.btnBack.Top = 490
frmPavoSeeAll.btnBack.ToolTip = Back to the lesson
frmPavoSeeAll.btnBack.LabelAlignHorz = 1
frmPavoSeeAll.btnBack.LabelAlignVert = 1
frmPavoSeeAll.btnBack.LabelMarginHorz = 2
frmPavoSeeAll.btnBack.LabelMarginVert = 2
frmPavoSeeAll.btnBack.LabelForeColor = RGB(255,255,255)
frmPavoSeeAll.btnBack.LabelFontName = Arial
frmPavoSeeAll.btnBack.LabelFontSize = 9
frmPavoSeeAll.btnBack.LabelFontBold = True
frmPavoSeeAll.btnBack.LabelFontItalic = False
frmPavoSeeAll.btnBack.Label = "Back"
frmPavoSeeAll.lblPageNo.Top = 494
frmPavoSeeAll.lblPageNo.Left = 600
frmPavoSeeAll.lblPageNo.Width = 180
frmPavoSeeAll.lblPageNo.Height = 22
frmPavoSeeAll.lblPageNo.FontName = Arial
frmPavoSeeAll.lblPageNo.FontSize = 10
frmPavoSeeAll.lblPageNo.ForeColor = RGB(60,40,20)
frmPavoSeeAll.lblPageNo.Visible = True
frmPavoSeeAll.rtfTextBox(0).Top = 20
frmPavoSeeAll.rtfTextBox(0).Left = 20
frmPavoSeeAll.rtfTextBox(0).Width = 370
frmPavoSeeAll.rtfTextBox(0).Height = 450
frmPavoSeeAll.rtfTextBox(0).Visible = True
frmPavoSeeAll.rtfTextBox(0).ActorFontName = Arial
frmPavoSeeAll.rtfTextBox(0).ActorFontSize = 11
frmPavoSeeAll.rtfTextBox(0).TextFontName = Times New Roman
frmPavoSeeAll.rtfTextBox(0).TextFontSize = 12
frmPavoSeeAll.rtfTextBox(0).SeperatorFontName = Arial
frmPavoSeeAll.rtfTextBox(0).SeperatorFontSize = 11
frmPavoSeeAll.rtfTextBox(0).SeperatorChar = :
frmPavoSeeAll.rtfTextBox(0).SeperatorFontColor = RGB(128,128,128)
frmPavoSeeAll.rtfTextBox(0).UseSeperator = True
frmPavoSeeAll.rtfTextBox(0).LinkCursor = link.cur
frmPavoSeeAll.rtfTextBox(0).RolloverColor = RGB(200,30,30)
frmPavoSeeAll.rtfTextBox(0).TextFontColor = RGB(40,30,20)
frmPavoSeeAll.rtfTextBox(0).ActorFontColor = RGB(120,60,20)
frmPavoSeeAll.rtfTextBox(1).Top = 20
frmPavoSeeAll.rtfTextBox(1).Left = 410
frmPavoSeeAll.rtfTextBox(1).Width = 370
frmPavoSeeAll.rtfTextBox(1).Height = 450
frmPavoSeeAll.rtfTextBox(1).Visible = True
frmPavoSeeAll.rtfTextBox(1).ActorFontName = Arial
frmPavoSeeAll.rtfTextBox(1).ActorFontSize = 11
frmPavoSeeAll.rtfTextBox(1).TextFontName = Times New Roman
frmPavoSeeAll.rtfTextBox(1).TextFontSize = 12
frmPavoSeeAll.rtfTextBox(1).SeperatorChar = :
frmPavoSeeAll.rtfTextBox(1).UseSeperator = True
frmPavoSeeAll.rtfTextBox(1).LinkCursor = link.cur
frmPavoSeeAll.rtfTextBox(1).RolloverColor = RGB(200,30,30)
frmPavoSeeAll.rtfTextBox(1).TextFontColor = RGB(40,30,20)
frmPavoSeeAll.rtfTextBox(1).ActorFontColor = RGB(120,60,20)

; Tooltips of every bar and of the recorder panel
ToolTip.ForeColor = RGB(0,0,0)
ToolTip.BackColor = RGB(255,255,225)
ToolTip.ShadowColor = RGB(128,128,128)
ToolTip.Time = 800
ToolTip.FontSize = 9
ToolTip.FontBold = False

; Text labels on the main bar (places in the bar's pixels)
Label.Count = 2
Label(0).Caption = "Watch, listen, then say it yourself."
Label(0).Left = 10
Label(0).Top = 392
Label(0).FontName = Arial
Label(0).FontSize = 11
Label(0).FontBold = True
Label(0).ForeColor = RGB(30,60,100)
Label(1).Caption = "Click a sentence to hear it again."
Label(1).Left = 10
Label(1).Top = 414
Label(1).FontName = Times New Roman
Label(1).FontItalic = True
Label(1).FontSize = 10

; Navigation bar and toolbar along the bottom edge
Nav.Top = 548
Nav.Left = 10
Nav.Width = 470
Nav.Height = 44
Nav.Script = nav.bar
Toolbar.Top = 548
Toolbar.Left = 490
Toolbar.Width = 300
Toolbar.Height = 44
Toolbar.Script = toolbar.bar
EOF

echo "sample course written to $out ($(du -sh "$out" | cut -f1)), clip $total s"
