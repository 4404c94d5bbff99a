// Cuts a rectangle out of a picture into a new picture that owns its pixels.
#pragma once

#include <cstdint>

#include "controls/Types.h"

namespace orvane {

class CPictureClip {
  public:
    // hBmp is a picture's bitmap handle (Picture::Handle). Returns a cx by cy copy of the piece
    // whose top-left corner is (x, y) in the source, in pixels; parts outside the source are
    // black. Returns null when hBmp is 0 or names no live picture. The source is not changed.
    PicturePtr CreatePictureClip(const std::uint32_t& hBmp, const std::int16_t& x,
                                 const std::int16_t& y, const std::int16_t& cx,
                                 const std::int16_t& cy);
};

}  // namespace orvane
