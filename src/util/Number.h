// The decimal number grammar of settings and scripts: optional blanks, an optional sign,
// digits with an optional fraction (or a fraction alone), an optional exponent, optional
// blanks. The decimal separator is always the point, whatever the process locale. "inf",
// "nan" and hexadecimal forms are not numbers.
#pragma once

#include <optional>
#include <string_view>

namespace orvane {

// The value, or nullopt when the text is not a number or does not fit a double.
std::optional<double> ParseDecimal(std::string_view text);

}  // namespace orvane
