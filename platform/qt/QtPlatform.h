// The platform on Qt: the Qt event loop, QTimer, the screen's DPI, a window registry that hands
// out handles for widgets, cursors, the application-wide override cursor, message boxes,
// pictures through QImage and GUIDs through QUuid.
//
// A QApplication must exist before a QtPlatform is made, and everything runs on its thread.
//
// Windows. Every widget that takes part in embedding has a handle: the view registers itself,
// a host registers its main window with RegisterHostWindow, which also registers every QMdiArea
// inside it as a child of class "MDIClient" with an empty title. FindWindowEx searches the
// registered children of a window. SetParent(view, mdiClient) makes the view a frameless
// subwindow of the QMdiArea (placed by the view's Move; maximised while the view has no size);
// SetParent(view, other) makes it a plain child widget; SetParent(view, 0) makes it top-level.
// Style words are kept per window as written; WS_VISIBLE and WS_DISABLED are read from and
// applied to the widget, WS_EX_TOPMOST keeps a top-level window on top; the other bits (WS_CHILD,
// WS_EX_MDICHILD, WS_EX_APPWINDOW) are recorded only, SetParent doing the embedding.
//
// Cursors. LoadCursor maps the standard identifiers to Qt's shapes. LoadCursorFromFile reads
// .cur (hot spot from the file), .ani (its first frame) and image files (hot spot at the top
// left). SetCursor shows the cursor over the windows registered as cursor targets (the view).
// SetPointer(99, picture) shows the picture over the whole application as Qt's override cursor;
// a picture loaded from a .cur or .ani keeps that file's hot spot.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/Platform.h"

class QCursor;
class QImage;
class QMdiArea;

namespace orvane {

class QtLoadProgress;

// Window style bits beyond those of controls/Platform.h that the Qt platform maps.
enum : std::int32_t {
    WS_VISIBLE = 0x10000000,
    WS_DISABLED = 0x08000000,
    WS_OVERLAPPEDWINDOW = 0x00CF0000,
    WS_EX_TOPMOST = 0x00000008,
};

// A cursor read from a file: its image and hot spot.
struct CursorImage {
    std::shared_ptr<QImage> image;
    int hotX = 0;
    int hotY = 0;
};

// Reads a .cur or .ico file's best image and hot spot (PNG or BMP payload); null image on any
// failure. Exposed for tests.
CursorImage ReadCursorFile(const QByteArray& data);
// Reads the first frame of an .ani file (RIFF "ACON"); null image on any failure.
CursorImage ReadAniFile(const QByteArray& data);

// Converts between core pictures (0xAARRGGBB) and QImage (Format_ARGB32; Format_RGB32 for a
// picture with no transparent pixel).
PicturePtr PictureFromImage(const QImage& image);
QImage ImageFromPicture(const Picture& picture);

// Chooses Qt Multimedia's back end (GStreamer: of Qt 6.4's, the only one that copes without a
// sound device) unless QT_MEDIA_BACKEND names one. Call before the first media object; the
// QtPlatform constructor calls it, and programs that make media objects without one call it
// before their QApplication.
void SelectMediaBackend();

class QtPlatform : public Platform {
  public:
    QtPlatform();
    ~QtPlatform() override;
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

    void PumpEvents(bool wait = false) override;
    // See QtLoadProgress.h.
    void LoadProgress(WindowHandle view, LoadStage stage, double done) override;
    std::unique_ptr<Timer> CreateTimer(std::function<void()> tick) override;
    float TwipsPerPixelX() const override;
    float TwipsPerPixelY() const override;

    WindowHandle FindWindowEx(WindowHandle parent, WindowHandle after, const std::string& className,
                              const std::string& title) override;
    WindowHandle SetParent(WindowHandle child, WindowHandle parent) override;
    std::int32_t GetWindowLong(WindowHandle window, std::int32_t index) override;
    std::int32_t SetWindowLong(WindowHandle window, std::int32_t index,
                               std::int32_t value) override;

    CursorHandle LoadCursor(int id) override;
    CursorHandle LoadCursorFromFile(const std::string& path) override;
    CursorHandle SetCursor(CursorHandle cursor) override;
    void SetPointer(int kind, PicturePtr picture) override;
    int PointerKind() const override { return pointerKind_; }

    PicturePtr LoadPicture(const std::string& path) override;
    void MessageBox(const std::string& text) override;
    int CreateGuid(Guid& guid) override;
    bool DeleteFile(const std::string& path) override;

    // --- Qt side ---
    // Where a control shows, in its parent's pixels, at the view's scale: a control inside a
    // bar is placed in twips relative to the bar; a bar lies on the view in the view's pixels,
    // shifted by the view's origin.
    QRect PlaceInBar(float left, float top, float width, float height) const;
    QRect PlaceOnView(double left, double top, double width, double height) const;
    // Registers a widget (not owned) under a class name and title, as a child of parent (0: a
    // top-level window). Returns its handle; a widget registered twice keeps its handle.
    WindowHandle RegisterWindow(QWidget* widget, const std::string& className,
                                const std::string& title, WindowHandle parent);
    // Registers a host's main window as "HostWindow" and every QMdiArea inside it as its
    // "MDIClient" child. Returns the host window's handle (the parent handle a host passes).
    // A host that cannot reach the platform (it loads the tool as a library) instead sets the
    // property "orvaneWindowHandle" (a 32-bit number) on its top-level window and passes that
    // number: the first use of an unknown handle registers the window carrying it.
    WindowHandle RegisterHostWindow(QWidget* host, WindowHandle wanted = 0);
    void UnregisterWindow(QWidget* widget);
    // The widget of a handle, or null.
    QWidget* WidgetOf(WindowHandle handle) const;
    WindowHandle HandleOf(const QWidget* widget) const;
    // The parent handle that SetParent last gave (0: none).
    WindowHandle ParentOf(WindowHandle handle) const;
    // The widget to move and size for a view: its MDI subwindow when it has one, else itself.
    static QWidget* OuterWidget(QWidget* widget);

    // Widgets that SetCursor applies to (the view registers itself).
    void AddCursorTarget(QWidget* widget);
    // The Qt cursor of a handle (null when unknown).
    const QCursor* CursorOf(CursorHandle handle) const;
    CursorHandle CurrentCursor() const { return currentCursor_; }
    // The hot spot of a picture loaded from a cursor file, by its source path.
    bool HotSpotOf(const std::string& source, int& x, int& y) const;

    // Replaces the modal message box (tests, hosts without a screen). Every text is also kept.
    void SetMessageBoxHandler(std::function<void(const std::string&)> handler);
    const std::vector<std::string>& Messages() const { return messages_; }

  private:
    struct WindowEntry {
        QPointer<QWidget> widget;
        std::string className;
        std::string title;
        WindowHandle parent = 0;
        std::int32_t style = 0;
        std::int32_t exStyle = 0;
    };
    WindowEntry& Entry(WindowHandle handle);
    bool AdoptHostWindow(WindowHandle handle);
    CursorHandle AddCursor(const QCursor& cursor);

    std::map<WindowHandle, WindowEntry> windows_;
    WindowHandle nextWindow_ = 0x1000;
    std::map<CursorHandle, std::unique_ptr<QCursor>> cursors_;
    std::map<int, CursorHandle> standardCursors_;
    CursorHandle nextCursor_ = 1;
    CursorHandle currentCursor_ = 0;
    std::vector<QPointer<QWidget>> cursorTargets_;
    std::map<std::string, std::pair<int, int>> hotSpots_;
    // The last image decoded and the bytes it came from: a view's wallpaper is read twice in a
    // row (the view's and its bar's), and decoding it is most of a picture's cost.
    struct Decoded {
        std::string path;
        QByteArray data;
        QImage image;
    } lastDecoded_;
    int pointerKind_ = PointerDefault;
    bool overrideActive_ = false;
    std::unique_ptr<QtLoadProgress> loadProgress_;
    std::function<void(const std::string&)> messageHandler_;
    std::vector<std::string> messages_;
};

}  // namespace orvane
