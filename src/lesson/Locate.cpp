#include "lesson/Locate.h"

#include <algorithm>
#include <optional>
#include <string>

#include "lesson/ScriptParser.h"
#include "richtext/RtfWriter.h"

namespace orvane {
namespace {

struct Match {
    std::int32_t start = 0, end = 0;  // characters [start, end)
    std::int32_t startLine = 0, endLine = 0;
};

std::int32_t LineOf(RichTextControl& control, std::int32_t index) {
    control.SetCaretPosition(index);
    return control.CaretLine();
}

// Searches from searchStart to the end of the text; on a match moves searchStart past it.
// The link (if any) is made before the caret moves, as the transcript's order wants.
template <typename OnMatch>
std::optional<Match> FindLine(RichTextControl& control, std::int32_t& searchStart,
                              const std::string& text, OnMatch&& beforeCaret) {
    std::int32_t length = control.TextLength();
    std::int32_t start = searchStart;
    if (control.FindText(start, length - 1, -1, text) < 0) return std::nullopt;
    Match match;
    match.start = control.SelectionStart();
    match.end = control.SelectionEnd();
    beforeCaret(match);
    match.startLine = LineOf(control, match.start);
    match.endLine = LineOf(control, match.end);
    searchStart = match.end + 1;
    return match;
}

// The line trimmed of spaces: the line itself when it has none at its ends (most lines), else
// a copy in buffer.
const std::string& Trimmed(const std::string& line, std::string& buffer) {
    const std::string_view trimmed = TrimSpaces(line);
    if (trimmed.size() == line.size()) return line;
    buffer.assign(trimmed);
    return buffer;
}

// What a control shows of a turn's actor paragraph: the actor, then the separator when it is on,
// without colour markers and trimmed of spaces.
std::string ActorText(const std::string& actor, bool useSeperator, const std::string& separator) {
    std::string shown = RemoveColourMarkers(actor);
    if (useSeperator) shown += RemoveColourMarkers(separator);
    return std::string(TrimSpaces(shown));
}

// Where a turn's lines are searched from and its actor line. The builder writes the actor
// paragraph before the lines, so the lines are searched after it: a line that the actor's name
// and separator hold ("No" said by "Noah") is not found inside the name. The actor is looked
// for only just after the previous turn (its byte count is at least its character count), so
// that a text without it is not searched to its end once a turn. An actor that is not found
// (an empty one, say) moves nothing; its line is that of the turn's first character.
struct TurnHead {
    std::int32_t linesFrom = 0;
    std::int32_t actorStart = 0;
    std::int32_t actorLine = 0;
};

constexpr std::int32_t kActorSlack = 256;

TurnHead FindActor(RichTextControl& control, std::int32_t searchStart, const std::string& text) {
    TurnHead head{searchStart, 0};
    std::int32_t actorStart = searchStart;
    if (!text.empty()) {
        std::int32_t start = searchStart;
        const std::int64_t reach =
            std::int64_t(searchStart) + std::int64_t(text.size()) + kActorSlack;
        const std::int32_t end =
            std::int32_t(std::min<std::int64_t>(control.TextLength() - 1, reach));
        if (control.FindText(start, end, -1, text) >= 0) {
            actorStart = control.SelectionStart();
            head.linesFrom = control.SelectionEnd();
        }
    }
    head.actorStart = actorStart;
    head.actorLine = LineOf(control, actorStart);
    return head;
}

}  // namespace

void LocateTranscriptSentences(Platform& platform, RichTextControl& rtfText, ModuleState& m,
                               LoadTicker* ticker) {
    platform.PumpEvents();
    if (ticker) ticker->WaitForText(rtfText);
    const bool coloured = ParseColourText(m.TextFontColor).has_value();
    std::string buffer;
    std::int32_t searchStart = 0;
    std::int32_t counter = 0;
    Match last;
    for (std::size_t t = 0; t < m.TranscriptTurnTexts.size(); ++t) {
        const TurnText& turn = m.TranscriptTurnTexts[t];
        const TurnHead head =
            FindActor(rtfText, searchStart,
                      ActorText(turn.Actor, m.UseSeperator != 0, m.TranscriptStyle.SeperatorChar));
        searchStart = head.linesFrom;
        bool started = false;
        for (std::size_t j = 0; j < turn.Lines.size(); ++j) {
            const std::string& search = coloured ? (buffer = StripColourMarkers(turn.Lines[j]))
                                                 : Trimmed(turn.Lines[j], buffer);
            std::optional<Match> found =
                FindLine(rtfText, searchStart, search, [&](const Match& match) {
                    rtfText.AddLink(match.start, match.end, 1, counter);
                    if (std::size_t(counter) < m.SentenceTable.size()) {
                        m.SentenceTable[std::size_t(counter)].LinkStart = match.start;
                        m.SentenceTable[std::size_t(counter)].LinkEnd = match.end;
                    }
                });
            TickStep(ticker);
            if (!found) continue;
            last = *found;
            if (std::size_t(counter) < m.SentenceTable.size())
                m.SentenceTable[std::size_t(counter)].TurnIndex = std::int32_t(t);
            ++counter;
            if (j == 0 && t < m.SpeakerTable.size()) {
                m.SpeakerTable[t].HilightStart = last.start;
                m.SpeakerTable[t].LineStart = last.startLine;
            }
            started = true;
        }
        if (t < m.SpeakerTable.size()) {
            SpeakerRecord& record = m.SpeakerTable[t];
            record.HilightEnd = last.end;
            record.LineEnd = last.endLine;
            record.ActorLine = head.actorLine;
            record.ActorStart = head.actorStart;
            record.LinesFound = started;
            if (started && record.ActorLine > record.LineStart) record.ActorLine = record.LineStart;
        }
    }
}

void RelineTranscriptTurns(RichTextControl& rtfText, ModuleState& m) {
    for (SpeakerRecord& record : m.SpeakerTable) {
        if (record.LinesFound) record.LineStart = LineOf(rtfText, record.HilightStart);
        record.LineEnd = LineOf(rtfText, record.HilightEnd);
        record.ActorLine = LineOf(rtfText, record.ActorStart);
        if (record.LinesFound && record.ActorLine > record.LineStart)
            record.ActorLine = record.LineStart;
    }
}

void LocateBoxSentences(Platform& platform, RichTextControl& box0, RichTextControl& box1,
                        ModuleState& m, LoadTicker* ticker) {
    platform.PumpEvents();
    RichTextControl* boxes[2] = {&box0, &box1};
    std::size_t lineCount = 0;
    for (const TurnText& turn : m.SeeAllTurnTexts) lineCount += turn.Lines.size();
    for (int box = 0; box < 2; ++box) {
        RichTextControl& control = *boxes[box];
        if (ticker) ticker->WaitForText(control);
        auto turns = std::make_shared<Collection<CSpeakerInfo>>();
        auto sentences = std::make_shared<Collection<CSentenceInfo>>();
        // Sized once: growing a keyed table of a long lesson rehashes it again and again.
        turns->Reserve(m.SeeAllTurnTexts.size());
        sentences->Reserve(lineCount);
        m.BoxAllTurns[std::size_t(box)] = turns;
        m.BoxAllSentences[std::size_t(box)] = sentences;
        std::int32_t searchStart = 0;
        std::int32_t counter = 0;
        std::string buffer;
        Match last;
        const bool useSeperator = m.BoxUseSeperator[std::size_t(box)] != 0;
        const std::string& separator = m.BoxStyles[std::size_t(box)].SeperatorChar;
        for (std::size_t t = 0; t < m.SeeAllTurnTexts.size(); ++t) {
            auto speaker = std::make_shared<CSpeakerInfo>();
            const TurnHead head =
                FindActor(control, searchStart,
                          ActorText(m.SeeAllTurnTexts[t].Actor, useSeperator, separator));
            searchStart = head.linesFrom;
            bool started = false;
            for (const std::string& line : m.SeeAllTurnTexts[t].Lines) {
                std::optional<Match> found =
                    FindLine(control, searchStart, Trimmed(line, buffer), [](const Match&) {});
                TickStep(ticker);
                if (!found) continue;
                last = *found;
                auto sentence = std::make_shared<CSentenceInfo>();
                if (std::size_t(counter) < m.SentenceTable.size()) {
                    const SentenceRecord& record = m.SentenceTable[std::size_t(counter)];
                    sentence->SetAVStart(record.AVStart);
                    sentence->SetAVEnd(record.AVEnd);
                    sentence->SetSlowAudio(record.SlowAudio);
                }
                sentences->Add(sentence, std::to_string(counter));
                ++counter;
                if (!started) {
                    speaker->SetLineStart(last.startLine);
                    speaker->SetHilightStart(last.start);
                    started = true;
                }
            }
            if (!started) {
                // Nothing of this turn is in the box: an empty turn where the last one ended,
                // so that paging still moves forward through the text.
                speaker->SetLineStart(last.endLine);
                speaker->SetHilightStart(last.end);
            }
            speaker->SetHilightEnd(last.end);
            speaker->SetLineEnd(last.endLine);
            speaker->SetActorLine(std::min(head.actorLine, speaker->LineStart()));
            turns->Add(speaker, std::to_string(t));
        }
    }
}

}  // namespace orvane
