// The module-level values: one set per process, shared by every component in it. The tool
// owns the set (tool/Module.h) and hands it to what needs it: the settings loaders and the
// lesson load write it, the view reads it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "controls/RichTextBuilder.h"
#include "controls/Types.h"
#include "module/DrillDefaults.h"
#include "module/Records.h"
#include "util/Collection.h"

namespace orvane {

struct ModuleState {
    // Folder prefixes from the manager, each with its trailing separator.
    std::string BitmapFolder, AudioFolder, SupportFolder, VideoFolder, TempFolder;
    // The lesson's clip as opened (its path on disk); empty when none could be.
    std::string ClipFile;

    // Files of the host's three resource buttons; empty when not set.
    std::string HelpFile, CultureTipFile, LearningStrategyFile;

    // Buttons the settings created on the main and See-All bars, keyed by name.
    std::shared_ptr<Collection<std::string>> DefinedButtons;

    // Transcript look (rtfText.* keys).
    TextStyle TranscriptStyle;
    std::int16_t UseSeperator = 0;              // -1 true, 0 false
    std::string TextFontColor, ActorFontColor;  // colour texts, kept only when they parse
    std::string CultureTipChar;
    CursorHandle TranscriptLinkCursor = 0;

    // See-All boxes (frmPavoSeeAll.rtfTextBox(i).* keys).
    std::array<TextStyle, 2> BoxStyles;
    std::array<std::int16_t, 2> BoxUseSeperator{};
    std::array<std::string, 2> BoxTextFontColor, BoxActorFontColor;
    std::array<std::string, 2> BoxCultureTipChar;
    std::array<CursorHandle, 2> BoxLinkCursor{};

    // Look of the window.
    PicturePtr WallpaperPicture;
    std::string ButtonCursorFile;
    PicturePtr ButtonCursorPicture;

    // The author's drill defaults: the course's settings keys, and the lesson's tags over them.
    DrillDefaults CourseDrill, LessonDrill;

    // The lesson, filled once by the lesson load.
    std::vector<SentenceRecord> SentenceTable;
    std::vector<SpeakerRecord> SpeakerTable;
    std::vector<TurnText> TranscriptTurnTexts;
    std::vector<TurnText> SeeAllTurnTexts;
    std::array<std::shared_ptr<Collection<CSpeakerInfo>>, 2> BoxAllTurns;
    std::array<std::shared_ptr<Collection<CSentenceInfo>>, 2> BoxAllSentences;
    std::vector<PageRecord> PageTable;
    std::string PrintText;
};

}  // namespace orvane
