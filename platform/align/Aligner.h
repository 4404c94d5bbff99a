// Timing a known transcript against a clip's sound with pocketsphinx: the transcript becomes
// a word graph of its sentences in order (any one of them may be missing, but not two in a
// row), and the recogniser's best path through the whole clip gives every word's frames.
// Where no path fits (sentences the clip lacks in a row, speech the transcript lacks), the
// clip is cut at a pause and each part is timed on its own.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ClipAudio.h"
#include "authoring/AlignTiming.h"
#include "authoring/SpokenWords.h"

namespace orvane {

struct AcousticModel {
    std::string hmm;                    // the acoustic model folder (mdef, means, variances, ...)
    std::string dictionary;             // its pronouncing dictionary
    std::string espeakVoice = "en-us";  // gives pronunciations of words the dictionary lacks
};

// The model in dir (empty: the packaged US English model). dir holds the acoustic model;
// the dictionary is the one .dict file in dir or, failing that, in its parent folder (the
// layout of the packaged model). nullopt with a message when either is missing.
std::optional<AcousticModel> FindAcousticModel(const std::string& dir, std::string& error);

class Aligner {
  public:
    // Loads the model (about 0.2 s). nullptr with a message when it cannot.
    static std::unique_ptr<Aligner> Open(const AcousticModel& model, std::string& error);
    ~Aligner();
    Aligner(const Aligner&) = delete;
    Aligner& operator=(const Aligner&) = delete;

    // Every sentence (its spoken tokens) placed in the sound, in order; a sentence the
    // recogniser did not find, or that has no word it can be given, comes back not found.
    // Words missing from the dictionary are added with espeak-ng's pronunciation while it
    // lasts. nullopt with a message only when the recogniser fails as a whole.
    std::optional<std::vector<RecognisedSentence>> Align(
        const ClipSound& sound, const std::vector<std::vector<SpokenToken>>& sentences,
        std::string& error);

    // The whole timing of sentences (their written texts): spoken tokens, Align, the clip's
    // pauses and FinishTiming. nullopt with a message when the recogniser fails.
    std::optional<std::vector<TimedSentence>> TimeSentences(const ClipSound& sound,
                                                            const std::vector<std::string>& texts,
                                                            std::string& error);

  private:
    struct Impl;
    explicit Aligner(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvane
