#include "lesson/Pages.h"

#include <algorithm>
#include <optional>
#include <string>

#include "lesson/ScriptParser.h"

namespace orvane {
namespace {

// A long lesson's tables lie far apart on the heap and a page reads a little of each: its
// memory is asked for at once, before it is read, so that the misses overlap rather than come
// one after the other. Always inlined: GCC takes a function made of prefetches alone for one
// without effects and drops its calls.
[[gnu::always_inline]] inline void PrefetchLines(const TurnText& turn) {
#if defined(__GNUC__)
    for (const std::string& line : turn.Lines) __builtin_prefetch(line.data());
#else
    (void)turn;
#endif
}

}  // namespace

void BuildSeeAllPages(Platform& platform, RichTextBuilder& builder, RichTextControl& box0,
                      RichTextControl& box1, ModuleState& m, LoadTicker* ticker) {
    std::string keptSeparator = m.BoxStyles[0].SeperatorChar;
    m.BoxStyles[0].SeperatorChar.assign(1, ' ');
    std::int16_t separatorOn = -1;
    try {
        m.PrintText = builder.CreateFor(box0, m.SeeAllTurnTexts, m.BoxStyles[0], separatorOn);
    } catch (...) {
        m.BoxStyles[0].SeperatorChar = keptSeparator;
        throw;
    }
    m.BoxStyles[0].SeperatorChar = keptSeparator;
    platform.PumpEvents();
    if (ticker) ticker->Report();

    const std::size_t turnCount = m.SeeAllTurnTexts.size();
    if (turnCount == 0) return;
    RichTextControl* boxes[2] = {&box0, &box1};
    // Each box's colour markers, made once; empty when the box's texts are not coloured.
    std::string actorMarker[2], textMarker[2];
    for (int b = 0; b < 2; ++b) {
        if (auto c = ParseColourText(m.BoxActorFontColor[std::size_t(b)]))
            actorMarker[b] = ColourMarker(*c);
        if (auto c = ParseColourText(m.BoxTextFontColor[std::size_t(b)]))
            textMarker[b] = ColourMarker(*c);
    }

    int box = 0;
    std::vector<TurnText> chunk;
    std::size_t k = 0, f = 0;
    std::int32_t counter = 0;
    do {
        RichTextControl& control = *boxes[box];
        const auto& allTurns = m.BoxAllTurns[std::size_t(box)];
        const auto& allSentences = m.BoxAllSentences[std::size_t(box)];
        const std::size_t boxTurns = allTurns ? std::size_t(allTurns->Count()) : 0;

        std::size_t c = 0;
        bool fitted = false;
        // A chunk is rarely longer.
        constexpr std::size_t kTurnsAhead = 16;
        if (allTurns)
            for (std::size_t i = k; i < k + kTurnsAhead; ++i) allTurns->PrefetchNumber(i);
        // The box does not scroll while its chunk is cut: its last line is asked once.
        const std::int32_t lastShown = control.LastVisibleLine();
        do {
            const CSpeakerInfo* info = allTurns ? allTurns->PeekNumber(k) : nullptr;
            fitted = info && info->LineEnd() <= lastShown;
            if (fitted) ++c, ++k;
        } while (fitted && k < boxTurns);
        if (c == 0) {
            // Taller than the box: it could never fit, so it fills a chunk alone.
            c = 1;
            ++k;
        }

        if (box == 0) m.PageTable.emplace_back();
        PageRecord& page = m.PageTable.back();
        auto pageSentences = std::make_shared<Collection<CSentenceInfo>>();
        page.BoxSentences[box] = pageSentences;

        std::size_t chunkLines = 0;
        for (std::size_t i = 0; i < c; ++i) chunkLines += m.SeeAllTurnTexts[f + i].Lines.size();
        pageSentences->Reserve(chunkLines);
        if (allSentences) {
            for (std::size_t i = 0; i < chunkLines; ++i)
                allSentences->PrefetchNumber(std::size_t(counter) + i);
        }
        for (std::size_t i = 0; i < c; ++i) PrefetchLines(m.SeeAllTurnTexts[f + i]);
        // The chunk's texts are written over the last page's, into the memory they hold.
        chunk.resize(c);
        for (std::size_t i = 0; i < c; ++i) {
            const TurnText& source = m.SeeAllTurnTexts[f + i];
            chunk[i].Actor.assign(actorMarker[box]).append(source.Actor);
            chunk[i].Lines.resize(source.Lines.size());
            std::size_t l = 0;
            for (const std::string& line : source.Lines) {
                auto sentence = std::make_shared<CSentenceInfo>();
                if (const CSentenceInfo* known =
                        allSentences ? allSentences->PeekNumber(std::size_t(counter)) : nullptr) {
                    sentence->SetAVStart(known->AVStart());
                    sentence->SetAVEnd(known->AVEnd());
                    sentence->SetSlowAudio(known->SlowAudio());
                }
                sentence->SetText(line);
                std::string& shown = chunk[i].Lines[l++];
                if (textMarker[box].empty()) {
                    shown = line;
                } else {
                    shown.assign(textMarker[box]).append(line).append("\\cf0");
                }
                ++counter;
                pageSentences->Add(std::move(sentence));
            }
        }
        page.BoxText[box] = builder.CreateFor(control, chunk, m.BoxStyles[std::size_t(box)],
                                              m.BoxUseSeperator[std::size_t(box)]);
        for (std::size_t i = 0; i < c; ++i) TickStep(ticker);

        box = 1 - box;
        if (k < turnCount) {
            f = k;
            const auto& nextTurns = m.BoxAllTurns[std::size_t(box)];
            if (const CSpeakerInfo* next = nextTurns ? nextTurns->PeekNumber(k) : nullptr)
                ScrollLines(*boxes[box], next->ActorLine() - boxes[box]->FirstVisibleLine());
        }
    } while (k < turnCount);
}

}  // namespace orvane
