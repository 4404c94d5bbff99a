#include "lesson/Locate.h"

#include <optional>
#include <string>

#include "lesson/ScriptParser.h"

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

}  // namespace

void LocateTranscriptSentences(Platform& platform, RichTextControl& rtfText, ModuleState& m) {
    platform.PumpEvents();
    const bool coloured = ParseColourText(m.TextFontColor).has_value();
    std::int32_t searchStart = 0;
    std::int32_t counter = 0;
    Match last;
    for (std::size_t t = 0; t < m.TranscriptTurnTexts.size(); ++t) {
        const TurnText& turn = m.TranscriptTurnTexts[t];
        for (std::size_t j = 0; j < turn.Lines.size(); ++j) {
            std::string search = coloured ? StripColourMarkers(turn.Lines[j])
                                          : std::string(TrimSpaces(turn.Lines[j]));
            std::optional<Match> found = FindLine(
                rtfText, searchStart, search,
                [&](const Match& match) { rtfText.AddLink(match.start, match.end, 1, counter); });
            if (!found) continue;
            last = *found;
            if (std::size_t(counter) < m.SentenceTable.size())
                m.SentenceTable[std::size_t(counter)].TurnIndex = std::int32_t(t);
            ++counter;
            if (j == 0 && t < m.SpeakerTable.size()) {
                m.SpeakerTable[t].HilightStart = last.start;
                m.SpeakerTable[t].LineStart = last.startLine;
            }
        }
        if (t < m.SpeakerTable.size()) {
            m.SpeakerTable[t].HilightEnd = last.end;
            m.SpeakerTable[t].LineEnd = last.endLine;
        }
    }
}

void LocateBoxSentences(Platform& platform, RichTextControl& box0, RichTextControl& box1,
                        ModuleState& m) {
    platform.PumpEvents();
    RichTextControl* boxes[2] = {&box0, &box1};
    std::size_t lineCount = 0;
    for (const TurnText& turn : m.SeeAllTurnTexts) lineCount += turn.Lines.size();
    for (int box = 0; box < 2; ++box) {
        RichTextControl& control = *boxes[box];
        auto turns = std::make_shared<Collection<CSpeakerInfo>>();
        auto sentences = std::make_shared<Collection<CSentenceInfo>>();
        // Sized once: growing a keyed table of a long lesson rehashes it again and again.
        turns->Reserve(m.SeeAllTurnTexts.size());
        sentences->Reserve(lineCount);
        m.BoxAllTurns[std::size_t(box)] = turns;
        m.BoxAllSentences[std::size_t(box)] = sentences;
        std::int32_t searchStart = 0;
        std::int32_t counter = 0;
        Match last;
        for (std::size_t t = 0; t < m.SeeAllTurnTexts.size(); ++t) {
            auto speaker = std::make_shared<CSpeakerInfo>();
            bool started = false;
            for (const std::string& line : m.SeeAllTurnTexts[t].Lines) {
                std::optional<Match> found = FindLine(
                    control, searchStart, std::string(TrimSpaces(line)), [](const Match&) {});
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
            turns->Add(speaker, std::to_string(t));
        }
    }
}

}  // namespace orvane
