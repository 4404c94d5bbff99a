// Subtitle timestamps and the clip positions of a lesson script.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

// A subtitle timestamp in milliseconds, or nullopt when the text is not one. Accepted:
// "[H...:]MM:SS(.|,)f[f[f]]" as SRT ("00:01:02,500") and WebVTT ("01:02.500", "1:00:01.000")
// write it: hours are any number of digits, minutes and seconds two digits below 60, the
// fraction one to three digits (".5" is 500 ms). The whole text must be the timestamp; no
// blanks, signs or a missing fraction.
std::optional<std::int64_t> ParseTimestamp(std::string_view text);

// The unit of clip positions: the video control's TimeFormat.
enum class TimeUnit { Seconds = 0, Milliseconds = 1 };

// A position of ms milliseconds written in unit: seconds with up to three decimals and no
// trailing zeros ("1.5", "3.25", "5"), or whole milliseconds ("1500").
std::string FormatPosition(std::int64_t ms, TimeUnit unit);

}  // namespace orvane
