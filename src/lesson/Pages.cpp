#include "lesson/Pages.h"

#include <algorithm>
#include <optional>
#include <string>

#include "lesson/ScriptParser.h"

namespace orvane {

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
    std::size_t k = 0, f = 0;
    std::int32_t counter = 0;
    do {
        RichTextControl& control = *boxes[box];
        const auto& allTurns = m.BoxAllTurns[std::size_t(box)];
        const auto& allSentences = m.BoxAllSentences[std::size_t(box)];
        const std::size_t boxTurns = allTurns ? std::size_t(allTurns->Count()) : 0;

        std::size_t c = 0;
        bool fitted = false;
        // The box does not scroll while its chunk is cut: its last line is asked once.
        const std::int32_t lastShown = control.LastVisibleLine();
        do {
            std::shared_ptr<CSpeakerInfo> info = allTurns ? allTurns->FindNumber(k) : nullptr;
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

        std::vector<TurnText> chunk(c);
        for (std::size_t i = 0; i < c; ++i) {
            const TurnText& source = m.SeeAllTurnTexts[f + i];
            chunk[i].Actor.reserve(actorMarker[box].size() + source.Actor.size());
            chunk[i].Actor.append(actorMarker[box]).append(source.Actor);
            chunk[i].Lines.reserve(source.Lines.size());
            for (const std::string& line : source.Lines) {
                auto sentence = std::make_shared<CSentenceInfo>();
                if (auto known =
                        allSentences ? allSentences->FindNumber(std::size_t(counter)) : nullptr) {
                    sentence->SetAVStart(known->AVStart());
                    sentence->SetAVEnd(known->AVEnd());
                    sentence->SetSlowAudio(known->SlowAudio());
                }
                sentence->SetText(line);
                std::string& shown = chunk[i].Lines.emplace_back();
                if (textMarker[box].empty()) {
                    shown = line;
                } else {
                    shown.reserve(textMarker[box].size() + line.size() + 4);
                    shown.append(textMarker[box]).append(line).append("\\cf0");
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
            if (auto next = nextTurns ? nextTurns->FindNumber(k) : nullptr)
                ScrollLines(*boxes[box], next->ActorLine() - boxes[box]->FirstVisibleLine());
        }
    } while (k < turnCount);
}

}  // namespace orvane
