#include "lesson/Pages.h"

#include <algorithm>
#include <optional>
#include <string>

#include "lesson/ScriptParser.h"

namespace orvane {

void BuildSeeAllPages(Platform& platform, RichTextBuilder& builder, RichTextControl& box0,
                      RichTextControl& box1, ModuleState& m) {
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

    const std::size_t turnCount = m.SeeAllTurnTexts.size();
    if (turnCount == 0) return;
    RichTextControl* boxes[2] = {&box0, &box1};
    std::optional<RgbBytes> actorColour[2], textColour[2];
    for (int b = 0; b < 2; ++b) {
        actorColour[b] = ParseColourText(m.BoxActorFontColor[std::size_t(b)]);
        textColour[b] = ParseColourText(m.BoxTextFontColor[std::size_t(b)]);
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
        do {
            std::shared_ptr<CSpeakerInfo> info =
                allTurns ? allTurns->Find(std::to_string(k)) : nullptr;
            fitted = info && info->LineEnd() <= control.LastVisibleLine();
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
            chunk[i].Actor =
                actorColour[box] ? ColourMarker(*actorColour[box]) + source.Actor : source.Actor;
            for (const std::string& line : source.Lines) {
                auto sentence = std::make_shared<CSentenceInfo>();
                if (auto known =
                        allSentences ? allSentences->Find(std::to_string(counter)) : nullptr) {
                    sentence->SetAVStart(known->AVStart());
                    sentence->SetAVEnd(known->AVEnd());
                    sentence->SetSlowAudio(known->SlowAudio());
                }
                sentence->SetText(line);
                std::string shown = line;
                if (textColour[box]) {
                    shown = ColourMarker(*textColour[box]);
                    shown.append(line).append("\\cf0");
                }
                chunk[i].Lines.push_back(std::move(shown));
                ++counter;
                pageSentences->Add(sentence);
            }
        }
        page.BoxText[box] = builder.CreateFor(control, chunk, m.BoxStyles[std::size_t(box)],
                                              m.BoxUseSeperator[std::size_t(box)]);

        box = 1 - box;
        if (k < turnCount) {
            f = k;
            const auto& nextTurns = m.BoxAllTurns[std::size_t(box)];
            if (auto next = nextTurns ? nextTurns->Find(std::to_string(k)) : nullptr)
                ScrollLines(*boxes[box], next->ActorLine() - boxes[box]->FirstVisibleLine());
        }
    } while (k < turnCount);
}

}  // namespace orvane
