// The phones of a word the pronouncing dictionary lacks, from espeak-ng's phoneme mnemonics
// ("h_@_l_'oU", as `espeak-ng -q -x --sep=_` writes them) mapped to the ARPAbet phones of the
// CMU dictionary ("HH AH L OW").
#pragma once

#include <string>
#include <string_view>

namespace orvane {

// The CMU phones of espeak-ng's output for one word, separated by one space. Stress and
// syllable marks are dropped, and so are phonemes with no CMU counterpart (the glottal stop);
// empty when nothing is left.
std::string EspeakToCmuPhones(std::string_view espeak);

}  // namespace orvane
