// Two windows side by side on a screen: where a window that must not cover another goes.
#pragma once

#include <algorithm>

namespace orvane {

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    int Right() const { return x + w; }  // one past the last column
    int Bottom() const { return y + h; }
    bool Overlaps(const Box& o) const {
        return x < o.Right() && o.x < Right() && y < o.Bottom() && o.y < Bottom();
    }
    bool Inside(const Box& o) const {
        return x >= o.x && y >= o.y && Right() <= o.Right() && Bottom() <= o.Bottom();
    }
    bool operator==(const Box&) const = default;
};

struct SideBySide {
    Box main, side;
    bool operator==(const SideBySide&) const = default;
};

// Places a side window `width` wide (narrower down to minWidth where the screen needs it)
// beside `main`, inside `screen`, covering none of it: to its right, else to its left, each at
// the full width first; where neither side has room even at minWidth, the two share the
// screen: the main window is put at the screen's left and keeps at least half of the screen (and
// at least mainMinWidth), the side window at its right gets the rest, up to `width` (on a small
// screen less than minWidth, down to half the screen). The side window is as high as the main
// window, at least minHeight, within the screen, level with the main window's top where the
// screen allows. Only a screen narrower than mainMinWidth + min(minWidth, half the screen)
// leaves them overlapping (the main window at mainMinWidth, the side window at the screen's
// right edge).
inline SideBySide PlaceBeside(Box main, const Box& screen, int width, int minWidth,
                              int mainMinWidth, int minHeight) {
    SideBySide out{main, {}};
    out.side.h = std::min(std::max(minHeight, main.h), screen.h);
    out.side.y = std::clamp(main.y, screen.y, screen.Bottom() - out.side.h);
    const int right = screen.Right() - main.Right(), left = main.x - screen.x;
    for (int w : {width, minWidth}) {
        if (right >= w) {
            out.side.x = main.Right();
            out.side.w = std::min(width, right);
            return out;
        }
        if (left >= w) {
            out.side.w = std::min(width, left);
            out.side.x = main.x - out.side.w;
            return out;
        }
    }
    // The main window holds what the learner works in; the side window is an aside to it.
    const int keep = std::max(mainMinWidth, screen.w / 2);
    const int least = std::min(minWidth, screen.w / 2);
    out.side.w = std::clamp(screen.w - keep, least, std::max(width, least));
    out.main.w = std::max(mainMinWidth, std::min(main.w, screen.w - out.side.w));
    out.main.x = screen.x;
    out.side.x = std::min(out.main.Right(), screen.Right() - out.side.w);
    return out;
}

}  // namespace orvane
