// The records of a lesson: sentences, speaker turns, their texts and the See-All pages.
//
// Clip positions are doubles in the video control's TimeFormat unit, as the script gives them.
// Character positions are indexes in the rich-text control that holds the text (as its
// SelectionStart/SelectionEnd report them); line positions use its CaretLine numbering.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/RichTextBuilder.h"
#include "util/Collection.h"

namespace orvane {

// A sentence as a See-All box or page sees it. A plain value holder; nothing is validated.
class CSentenceInfo {
  public:
    const std::string& SlowAudio() const { return slowAudio_; }
    void SetSlowAudio(const std::string& v) { slowAudio_ = v; }
    const std::string& Text() const { return text_; }
    void SetText(const std::string& v) { text_ = v; }
    double AVStart() const { return avStart_; }
    void SetAVStart(double v) { avStart_ = v; }
    double AVEnd() const { return avEnd_; }
    void SetAVEnd(double v) { avEnd_ = v; }

  private:
    std::string slowAudio_;
    double avStart_ = 0;
    double avEnd_ = 0;
    std::string text_;
};

// A speaker turn's place in one See-All box. A plain value holder.
class CSpeakerInfo {
  public:
    std::int32_t HilightStart() const { return hilightStart_; }
    void SetHilightStart(std::int32_t v) { hilightStart_ = v; }
    std::int32_t HilightEnd() const { return hilightEnd_; }
    void SetHilightEnd(std::int32_t v) { hilightEnd_ = v; }
    std::int32_t LineStart() const { return lineStart_; }
    void SetLineStart(std::int32_t v) { lineStart_ = v; }
    std::int32_t LineEnd() const { return lineEnd_; }
    void SetLineEnd(std::int32_t v) { lineEnd_ = v; }
    // The first line of the turn's actor paragraph: the turn's top when it is shown.
    std::int32_t ActorLine() const { return actorLine_; }
    void SetActorLine(std::int32_t v) { actorLine_ = v; }

  private:
    std::int32_t actorLine_ = 0;
    std::int32_t lineStart_ = 0;
    std::int32_t lineEnd_ = 0;
    std::int32_t hilightStart_ = 0;
    std::int32_t hilightEnd_ = 0;
};

// One entry of SentenceTable: one per ACTOR line, in script order; the index is also the
// UserID of the sentence's link in the transcript.
struct SentenceRecord {
    double AVStart = 0;
    double AVEnd = 0;
    std::int32_t TurnIndex = 0;
    std::string SlowAudio;
    // The transcript link whose UserID is this index (character positions in rtfText); -1
    // when the transcript has no such link.
    std::int32_t LinkStart = -1, LinkEnd = -1;
};

// One entry of SpeakerTable: one per speaker turn.
struct SpeakerRecord {
    double AVStart = 0;  // first non-zero AVSTART of the turn's sentences (0 when none)
    double AVEnd = 0;    // the last AVEND read in the turn
    std::int32_t HilightStart = 0;
    std::int32_t HilightEnd = 0;
    std::int32_t LineStart = 0;  // the line of the turn's first sentence
    std::int32_t LineEnd = 0;
    // The first line of the turn's actor paragraph, above LineStart: a turn brought into sight
    // shows from here, so that the learner sees who speaks.
    std::int32_t ActorLine = 0;
    // Where the actor paragraph begins (the turn's first character when the actor was not found),
    // and whether any line of the turn was found: the lines above are worked out again from
    // these when the transcript is laid out at another size.
    std::int32_t ActorStart = 0;
    bool LinesFound = false;
};

// One See-All page: two boxes side by side.
struct PageRecord {
    std::string BoxText[2];
    // Positions from 1, no keys; null for a box that stays empty.
    std::shared_ptr<Collection<CSentenceInfo>> BoxSentences[2];
};

}  // namespace orvane
