// From subtitle cues to the sentences of a lesson script.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "authoring/Subtitles.h"
#include "authoring/Timestamp.h"

namespace orvane {

struct ImportOptions {
    // One sentence per cue line (false), or the cue's lines joined by a space into one.
    bool join = false;
    // The actor of lines that name no speaker; never empty.
    std::string speaker = "Speaker";
};

struct ImportedSentence {
    int line = 0;  // the cue's timing line in the subtitle file
    std::string actor, text;
    std::int64_t startMs = 0, endMs = 0;
    std::string slowAudio;  // file name, relative to the course's audio folder; may be empty
};

struct ImportedLesson {
    std::vector<ImportedSentence> sentences;
    std::vector<ImportWarning> warnings;  // the file's warnings and the cues', by line
};

// The sentences of the cues, in file order. A line's actor is its WebVTT voice, else the
// name in front of it ("ANNA: ..."), else the speaker named last (subtitles name a speaker
// where the speaker changes, so a cue without a name goes on with the one named before it),
// else options.speaker. A line after a dialogue dash ("- Hi") that is not its cue's first line,
// or after ">>", is someone else's: naming none, it goes under options.speaker, with a warning when
// a named speaker said the line before it, and the lines after it until the next name follow it.
// Per line, the cue's span is shared out in proportion to the length of each line's text, so the
// sentences follow each other in time; joined, a cue of several speakers goes under the first, with
// a warning. Warnings: empty cues (skipped), cues that end before or when they start, that start
// before the cue before them, or overlap it.
ImportedLesson MakeSentences(const SubtitleFile& file, const ImportOptions& options);

// What of the script would hold a line break (CR or LF) and so split its line into lines of
// the value's choosing: "the clip name", "the actor of sentence 3"...; empty when nothing does.
std::string LineBreakIn(const std::string& video, const std::vector<ImportedSentence>& sentences);

// The lesson script: "VIDEO video", then per sentence ACTOR, TEXT, AVSTART, AVEND and, when it
// has one, SLOWAUDIO; positions in unit. Lines end with LF. Throws std::invalid_argument when
// LineBreakIn finds something.
std::string WriteLessonScript(const std::string& video,
                              const std::vector<ImportedSentence>& sentences, TimeUnit unit);

}  // namespace orvane
