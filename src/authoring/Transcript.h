// A plain transcript: the sentences of a clip, one a line, with the speakers' names.
//
//   ANNA: Good morning!        a name in front starts a turn of that speaker
//   How are you today?         any other line continues the current turn
//   BEN: Fine, thanks.
//
// A name is what SplitSpeaker (CueText.h) takes for one: one to three words of letters,
// directly followed by ':' and a blank or the end of the line ("ANNA:" alone on a line names
// the speaker of the lines below it). Blank lines are ignored; runs of blanks inside a line
// become one space and control characters a space.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane {

struct TranscriptSentence {
    int line = 0;  // in the transcript, from 1
    std::string actor, text;
};

// The sentences of a transcript's text (UTF-8; DecodeCourseText reads a file's bytes), in
// order. Lines before the first name go to defaultSpeaker.
std::vector<TranscriptSentence> ParseTranscript(std::string_view text,
                                                const std::string& defaultSpeaker = "Speaker");

}  // namespace orvane
