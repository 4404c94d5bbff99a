// A second interface of the tool, for a host that shows an author's view of the lesson: it
// changes a sentence's times in the running lesson and plays one sentence over and over while
// the author moves its edges. A host asks the IToolTalk object for it with a dynamic cast
// (std::dynamic_pointer_cast); a tool without it offers no author's view. Calls come on the
// user-interface thread, after IToolTalk_Startup has loaded a lesson; the lesson script itself
// is never written by the tool.
#pragma once

#include <cstdint>

#include "host/ToolManager.h"

namespace orvane {

class IToolAuthor : public virtual HostObject {
  public:
    // The pause between two plays of the sentence looped, in milliseconds.
    static constexpr std::int32_t kLoopGapMs = 700;

    // The sentences of the lesson loaded: one for each ACTOR line of the script, counted from
    // 0 in script order (as the transcript's links count them).
    virtual std::int32_t IToolAuthor_SentenceCount() const = 0;
    // The sentence's times now (the clip's TimeFormat unit); false for no such sentence.
    virtual bool IToolAuthor_SentenceTimes(std::int32_t sentence, double& avStart,
                                           double& avEnd) const = 0;
    // Gives the sentence new times in the running lesson: its plays, its turn's start and end,
    // and the clip's signals follow them from now on (See All keeps the times it was shown
    // with). A sentence being looped plays again at once with them. False, with nothing
    // changed, for no such sentence, no lesson, or times that are not 0 <= start <= end.
    virtual bool IToolAuthor_SetSentenceTimes(std::int32_t sentence, double avStart,
                                              double avEnd) = 0;
    // Plays the sentence as a click on its transcript link does (highlighted, its turn brought
    // into sight and made current), then again kLoopGapMs after each end, until it is called
    // with -1 or the learner plays something else. False for no such sentence or no lesson.
    virtual bool IToolAuthor_LoopSentence(std::int32_t sentence) = 0;
    // The sentence being looped (playing, or in the pause between two plays); -1 none.
    virtual std::int32_t IToolAuthor_LoopedSentence() const = 0;
};

}  // namespace orvane
