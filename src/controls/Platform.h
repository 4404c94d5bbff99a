// What the tool takes from the operating system and the window system: the event loop, timers,
// screen units, window embedding, cursors, pictures, GUIDs, message boxes and file deletion.
// One instance per control set; everything is called on the one user-interface thread.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "controls/Types.h"

namespace orvane {

// A repeating timer of the view. While enabled it calls its tick function every Interval()
// milliseconds, from PumpEvents() (never from inside another call), never before the interval
// has passed. Setting the interval or enabling restarts the count; an interval of 0 never ticks.
class Timer {
  public:
    virtual ~Timer() = default;
    virtual void SetInterval(int ms) = 0;
    virtual int Interval() const = 0;
    virtual void SetEnabled(bool on) = 0;
    virtual bool Enabled() const = 0;
};

// A GUID in its usual layout: a 32-bit field, two 16-bit fields and eight bytes.
struct Guid {
    std::uint32_t Data1 = 0;
    std::uint16_t Data2 = 0;
    std::uint16_t Data3 = 0;
    std::array<std::uint8_t, 8> Data4{};
};

// Window style bits that embedding sets (values as the host's window system numbers them).
enum : std::int32_t {
    GWL_EXSTYLE = -20,
    GWL_STYLE = -16,
    WS_CHILD = 0x40000000,
    WS_EX_MDICHILD = 0x00000040,
    WS_EX_APPWINDOW = 0x00040000,
};

// Standard cursor identifiers for LoadCursor.
enum : int {
    IDC_ARROW = 32512,
    IDC_IBEAM = 32513,
    IDC_WAIT = 32514,
    IDC_CROSS = 32515,
    IDC_UPARROW = 32516,
    IDC_SIZENWSE = 32642,
    IDC_SIZENESW = 32643,
    IDC_SIZEWE = 32644,
    IDC_SIZENS = 32645,
    IDC_SIZEALL = 32646,
    IDC_NO = 32648,
    IDC_HAND = 32649,
    IDC_APPSTARTING = 32650,
    IDC_HELP = 32651,
};

// Kinds of the application-wide pointer.
enum : int { PointerDefault = 0, PointerCustom = 99 };

// What a lesson load is doing, for its progress display.
enum class LoadStage { Reading, Building, Locating, Paging, Done };

class Platform {
  public:
    virtual ~Platform() = default;

    // Told during a lesson load as it goes, often (after every few milliseconds of its work at
    // most), that the load of the view `view` is at `stage` and `done` (0 to 1) of its work is
    // done; LoadStage::Done once it has ended, whether it was finished or stopped. The platform
    // decides what a turn of the event loop costs and how the load is shown: the real one runs
    // pending events whenever some tens of milliseconds have passed since it last did, so that
    // the window never freezes, and shows the progress in the view once the load has taken
    // 300 ms; the default does nothing. Any handler may run inside it (the view ignores the
    // learner's input while it loads).
    virtual void LoadProgress(WindowHandle view, LoadStage stage, double done) {
        (void)view;
        (void)stage;
        (void)done;
    }

    // Runs every pending event (control events, timer ticks that are due), in order, then
    // returns. Any handler of the view may run inside it. With wait true and nothing pending,
    // it first waits for the next event (the real platform blocks; the simulated one advances
    // its clock to the next due timer or control event).
    virtual void PumpEvents(bool wait = false) = 0;

    // A new timer, disabled, interval 0, that calls tick. The caller owns it.
    virtual std::unique_ptr<Timer> CreateTimer(std::function<void()> tick) = 0;

    // The screen's twips per pixel (1440 / logical DPI), horizontal and vertical.
    virtual float TwipsPerPixelX() const = 0;
    virtual float TwipsPerPixelY() const = 0;

    // The scale the view's contents are drawn at: every control's place and size, its fonts and
    // its pictures are shown `scale` times as large as laid out, the layout's top-left corner at
    // (originX, originY) pixels of the view window, so that the whole layout fits its window,
    // aspect kept. Layout values (twips, bar units) never change with it. 1 at (0, 0) until the
    // view sets it; controls take a new scale up when they are placed again (the view's
    // Relayout), and draw with it from then on.
    void SetViewScale(double scale, double originX, double originY) {
        viewScale_ = scale > 0 ? scale : 1.0;
        viewOriginX_ = originX;
        viewOriginY_ = originY;
    }
    double ViewScale() const { return viewScale_; }
    double ViewOriginX() const { return viewOriginX_; }
    double ViewOriginY() const { return viewOriginY_; }

    // Window embedding. FindWindowEx returns the first direct child of parent after `after`
    // (0: the first) whose class and title match, or 0. SetParent returns the previous parent.
    // GetWindowLong/SetWindowLong read and write the style words (GWL_STYLE, GWL_EXSTYLE).
    // Each throws ToolError when the window does not exist.
    virtual WindowHandle FindWindowEx(WindowHandle parent, WindowHandle after,
                                      const std::string& className, const std::string& title) = 0;
    virtual WindowHandle SetParent(WindowHandle child, WindowHandle parent) = 0;
    virtual std::int32_t GetWindowLong(WindowHandle window, std::int32_t index) = 0;
    virtual std::int32_t SetWindowLong(WindowHandle window, std::int32_t index,
                                       std::int32_t value) = 0;

    // Cursors. LoadCursor takes a standard identifier (IDC_ARROW, IDC_WAIT) and returns 0 when
    // it has none. LoadCursorFromFile reads .cur, .ani (first frame) or an image file and
    // returns 0 on any failure. SetCursor shows a cursor (0 hides the pointer until it moves)
    // and returns the one shown before.
    virtual CursorHandle LoadCursor(int id) = 0;
    virtual CursorHandle LoadCursorFromFile(const std::string& path) = 0;
    virtual CursorHandle SetCursor(CursorHandle cursor) = 0;

    // The application-wide pointer: kind PointerDefault, or PointerCustom with a picture shown
    // over the whole application until the kind is set back.
    virtual void SetPointer(int kind, PicturePtr picture) = 0;
    virtual int PointerKind() const = 0;

    // Loads a picture file (BMP, PNG, JPEG, GIF; .cur and .ico as images). Throws ToolError
    // when the file cannot be read or decoded; never returns null.
    virtual PicturePtr LoadPicture(const std::string& path) = 0;

    // A message box with the text and an OK button only; returns when it is closed.
    virtual void MessageBox(const std::string& text) = 0;

    // Fills a new random (version 4) GUID; returns 0 on success, non-zero on failure.
    virtual int CreateGuid(Guid& guid) = 0;

    // Deletes a file; false on any failure (the caller ignores it).
    virtual bool DeleteFile(const std::string& path) = 0;

  private:
    double viewScale_ = 1.0, viewOriginX_ = 0.0, viewOriginY_ = 0.0;
};

}  // namespace orvane
