// Pronunciations from espeak-ng, run as a separate program (an argument list, never a shell;
// the words go through its standard input).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace orvane {

// The CMU phones of each word (see EspeakToCmuPhones), keyed by the word; words espeak-ng
// gives nothing usable for are left out. voice is an espeak-ng voice ("en-us"). Empty when
// espeak-ng is not installed or fails; why goes into error.
std::map<std::string, std::string> EspeakPronunciations(const std::vector<std::string>& words,
                                                        const std::string& voice,
                                                        std::string& error);

}  // namespace orvane
