/*
 * Gives the core its platform services on Qt: numbered windows and cursors over Qt objects, unit
 * conversion, timers, pictures, messages, GUIDs and file removal. The core names a window by a
 * handle; windows_ ties it to a guarded widget pointer and to the class name, title, parent and
 * style bits that Qt does not keep in that form. Window operations reach the widget through Entry,
 * which takes in a host's window on demand and throws when there is none. Pictures and pointers
 * meet in hotSpots_: LoadPicture notes a hot spot under the path, and SetPointer looks it up by
 * the picture's source.
 */
#include "QtPlatform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QUuid>
#include <cmath>
#include <filesystem>

#include "QtLoadProgress.h"
#include "util/FileRead.h"

namespace orvane {
namespace {

class QtTimer : public Timer {
  public:
    explicit QtTimer(std::function<void()> tick) : tick_(std::move(tick)) {
        // Qt's default (coarse) timer may tick up to 5 % early: a learner's pause of seconds
        // came a tenth of a second short.
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (tick_) tick_();
        });
    }
    void SetInterval(int ms) override {
        interval_ = ms < 0 ? 0 : ms;
        Restart();
    }
    int Interval() const override { return interval_; }
    void SetEnabled(bool on) override {
        enabled_ = on;
        Restart();
    }
    bool Enabled() const override { return enabled_; }

  private:
    // Each change of interval or state starts the wait afresh: a 500 ms timer set to 500 again
    // after 400 ms ticks at 900.
    void Restart() {
        timer_.stop();
        // An interval of 0 never ticks (a Qt timer of 0 would fire on every loop pass).
        if (enabled_ && interval_ > 0) timer_.start(interval_);
    }
    QTimer timer_;
    std::function<void()> tick_;
    int interval_ = 0;
    bool enabled_ = false;
};

bool SameText(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

// Gives the suffix alone, without its dot and in lower case: "Arrow.CUR" becomes "cur".
QString Lower(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).suffix().toLower();
}

}  // namespace

QtPlatform::QtPlatform() {
    SelectMediaBackend();
}

QtPlatform::~QtPlatform() {
    // The override cursor belongs to the application, so it would stay on the screen after the
    // platform has gone.
    if (overrideActive_) QApplication::restoreOverrideCursor();
}

void QtPlatform::PumpEvents(bool wait) {
    // Sleeps until something arrives; the second pass then handles whatever is queued by that time
    // without waiting.
    if (wait) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtPlatform::LoadProgress(WindowHandle view, LoadStage stage, double done) {
    if (!loadProgress_) loadProgress_ = std::make_unique<QtLoadProgress>();
    // A handle without a widget gives a null view, for which no cover is made.
    loadProgress_->Report(WidgetOf(view), stage, done);
}

std::unique_ptr<Timer> QtPlatform::CreateTimer(std::function<void()> tick) {
    return std::make_unique<QtTimer>(std::move(tick));
}

float QtPlatform::TwipsPerPixelX() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    // An inch has 1440 twips: 96 dpi gives 15 twips to a pixel, 144 dpi gives 10. Without a
    // screen, or with a dpi that is not positive, 96 is taken, so callers can divide by the
    // result.
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return float(1440.0 / (dpi > 0 ? dpi : 96.0));
}

float QtPlatform::TwipsPerPixelY() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return float(1440.0 / (dpi > 0 ? dpi : 96.0));
}

namespace {

// Negative sizes become 0, and halves round away from zero: a left of 2.5 gives 3, a width of -4
// gives 0.
QRect Rounded(double left, double top, double width, double height) {
    return QRect(int(std::lround(left)), int(std::lround(top)),
                 int(std::lround(std::max(0.0, width))), int(std::lround(std::max(0.0, height))));
}

}  // namespace

QRect QtPlatform::PlaceInBar(float left, float top, float width, float height) const {
    // Bar places come in twips. At 96 dpi and a view scale of 1.5, 1500 twips make 1500 / 15 * 1.5
    // = 150 pixels.
    const double sx = ViewScale() / TwipsPerPixelX(), sy = ViewScale() / TwipsPerPixelY();
    return Rounded(left * sx, top * sy, width * sx, height * sy);
}

QRect QtPlatform::PlaceOnView(double left, double top, double width, double height) const {
    const double s = ViewScale();
    // Places on the view are not in twips: they are scaled, then moved by the origin, which is not
    // scaled itself. With scale 1.5 and origin 20, a left of 100 lands at 170.
    return Rounded(ViewOriginX() + left * s, ViewOriginY() + top * s, width * s, height * s);
}

// --- windows ---

WindowHandle QtPlatform::RegisterWindow(QWidget* widget, const std::string& className,
                                        const std::string& title, WindowHandle parent) {
    if (!widget) return 0;
    // A widget has one handle: registering it again returns that one and ignores the new class
    // name, title and parent.
    if (WindowHandle known = HandleOf(widget)) return known;
    while (windows_.count(nextWindow_) != 0) nextWindow_ += 4;
    // The number is free here: the loop has stepped over those RegisterHostWindow entered at a
    // host's wish.
    const WindowHandle handle = nextWindow_;
    nextWindow_ += 4;
    WindowEntry& e = windows_[handle];
    e.widget = widget;
    e.className = className;
    e.title = title;
    e.parent = parent;
    // The visible and disabled bits are left out, since GetWindowLong reads them from the widget.
    e.style = parent ? std::int32_t(WS_CHILD) : std::int32_t(WS_OVERLAPPEDWINDOW);
    e.exStyle = parent ? 0 : std::int32_t(WS_EX_APPWINDOW);
    return handle;
}

WindowHandle QtPlatform::RegisterHostWindow(QWidget* host, WindowHandle wanted) {
    if (!host) return 0;
    WindowHandle handle = HandleOf(host);
    // The wanted number is granted only to a host without a handle and only while the table does
    // not hold it, even for a widget that has gone. Otherwise the host gets its old handle or the
    // next free one, so a caller that needs the number must compare.
    if (!handle && wanted && !windows_.count(wanted)) {
        WindowEntry& e = windows_[wanted];
        e.widget = host;
        e.className = "HostWindow";
        e.style = WS_OVERLAPPEDWINDOW;
        e.exStyle = WS_EX_APPWINDOW;
        handle = wanted;
    }
    if (!handle) handle = RegisterWindow(host, "HostWindow", "", 0);
    // The MDI areas inside the host become its child windows, so FindWindowEx can find them and
    // SetParent can put a view into them. Calling again for a known host picks up areas added
    // since.
    for (QMdiArea* area : host->findChildren<QMdiArea*>()) {
        RegisterWindow(area, "MDIClient", "", handle);
    }
    return handle;
}

void QtPlatform::UnregisterWindow(QWidget* widget) {
    for (auto it = windows_.begin(); it != windows_.end(); ++it) {
        // The guarded pointer is null once the widget is destroyed, so call this while the widget
        // still lives; an entry left behind keeps its number taken.
        if (it->second.widget == widget) {
            windows_.erase(it);
            return;
        }
    }
}

QWidget* QtPlatform::WidgetOf(WindowHandle handle) const {
    auto it = windows_.find(handle);
    // Unlike Entry, neither adopts a host window nor throws: unknown handles and destroyed widgets
    // both give null.
    return it == windows_.end() ? nullptr : it->second.widget.data();
}

WindowHandle QtPlatform::HandleOf(const QWidget* widget) const {
    if (!widget) return 0;
    for (const auto& [handle, e] : windows_) {
        if (e.widget == widget) return handle;
    }
    return 0;
}

WindowHandle QtPlatform::ParentOf(WindowHandle handle) const {
    auto it = windows_.find(handle);
    return it == windows_.end() ? 0 : it->second.parent;
}

// A view inside an MDI area sits in a subwindow frame, and showing or hiding it has to reach that
// frame.
QWidget* QtPlatform::OuterWidget(QWidget* widget) {
    if (!widget) return nullptr;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(widget->parentWidget())) return sub;
    return widget;
}

// A host in this process offers its window by setting the property orvaneWindowHandle on a
// top-level widget. It is looked up when a handle is first needed, so the host need not register
// beforehand.
bool QtPlatform::AdoptHostWindow(WindowHandle handle) {
    if (handle == 0) return false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        bool ok = false;
        const uint value = w->property("orvaneWindowHandle").toUInt(&ok);
        // Success means that the host got this very number; RegisterHostWindow may have given it
        // another.
        if (ok && value == handle && !HandleOf(w)) return RegisterHostWindow(w, handle) == handle;
    }
    return false;
}

QtPlatform::WindowEntry& QtPlatform::Entry(WindowHandle handle) {
    auto it = windows_.find(handle);
    if ((it == windows_.end() || !it->second.widget) && AdoptHostWindow(handle)) {
        // Adoption added the entry after the first search, so it is looked up again.
        it = windows_.find(handle);
    }
    if (it == windows_.end() || !it->second.widget) {
        throw ToolError("No window with handle " + std::to_string(handle));
    }
    return it->second;
}

WindowHandle QtPlatform::FindWindowEx(WindowHandle parent, WindowHandle after,
                                      const std::string& className, const std::string& title) {
    // Called for its check alone: it throws for an unknown parent and may adopt a host, whose MDI
    // areas are then in the table before the search.
    if (parent != 0) Entry(parent);
    // The search goes on behind the window given as after. With matches at 100 and 108, after 0
    // finds 100, after 100 finds 108 and after 108 gives 0; a handle not in the table gives 0 too.
    bool passed = after == 0;
    for (const auto& [handle, e] : windows_) {
        if (!passed) {
            passed = handle == after;
            continue;
        }
        // The class name is compared without regard to case, the title exactly. The parent is the
        // one noted in the table, not the widget's Qt parent.
        if (e.parent == parent && e.widget && SameText(e.className, className) && e.title == title)
            return handle;
    }
    return 0;
}

WindowHandle QtPlatform::SetParent(WindowHandle child, WindowHandle parent) {
    WindowEntry& c = Entry(child);
    QWidget* widget = c.widget;
    // Entry can add a host to the table here while c is still in use, so windows_ must be a
    // container whose references survive insertion.
    QWidget* target = parent ? Entry(parent).widget.data() : nullptr;
    const WindowHandle previous = c.parent;
    // Read before any move, because QWidget::setParent hides the widget.
    const bool wasVisible = widget->isVisible();
    const QSize size = widget->size();

    // Leave any subwindow the view lives in; the empty frame goes with it.
    QMdiSubWindow* oldSub = qobject_cast<QMdiSubWindow*>(widget->parentWidget());
    if (oldSub && (!target || target != oldSub->mdiArea())) {
        // The widget comes out first: as a child of the subwindow it would be destroyed along with
        // it.
        widget->setParent(nullptr);
        if (QMdiArea* oldArea = oldSub->mdiArea()) oldArea->removeSubWindow(oldSub);
        oldSub->deleteLater();
        oldSub = nullptr;
    }
    if (auto* area = qobject_cast<QMdiArea*>(target)) {
        // An oldSub still set here means that the view already lies in this very area, so its
        // frame stays as it is.
        if (!oldSub) {
            QMdiSubWindow* sub = area->addSubWindow(widget, Qt::FramelessWindowHint);
            // Closing the frame must not delete it, since the view is its child and would go too.
            sub->setAttribute(Qt::WA_DeleteOnClose, false);
            if (size.width() > 0 && size.height() > 0) {
                sub->resize(size);
            } else {
                sub->showMaximized();
            }
            sub->setVisible(wasVisible);
        }
    } else if (target) {
        widget->setParent(target);
    } else if (widget->parentWidget()) {
        // Without a new parent the view becomes a window of its own; one that had no parent is
        // left alone.
        widget->setParent(nullptr, Qt::Window);
    }
    widget->setVisible(wasVisible);
    c.parent = parent;
    return previous;
}

std::int32_t QtPlatform::GetWindowLong(WindowHandle window, std::int32_t index) {
    WindowEntry& e = Entry(window);
    if (index == GWL_EXSTYLE) return e.exStyle;
    if (index != GWL_STYLE) return 0;
    std::int32_t style = e.style & ~(WS_VISIBLE | WS_DISABLED);
    // isHidden tells the widget's own state, as WS_VISIBLE does: a view not hidden itself counts
    // as visible even while its parent window is hidden.
    if (!e.widget->isHidden()) style |= WS_VISIBLE;
    if (!e.widget->isEnabled()) style |= WS_DISABLED;
    return style;
}

std::int32_t QtPlatform::SetWindowLong(WindowHandle window, std::int32_t index,
                                       std::int32_t value) {
    const std::int32_t previous = GetWindowLong(window, index);
    WindowEntry& e = Entry(window);
    if (index == GWL_STYLE) {
        e.style = value;
        const bool visible = (value & WS_VISIBLE) != 0;
        // The MDI frame goes first; the next line acts only if the widget's own state still
        // differs. Without a frame both lines mean the same widget, and the second finds nothing
        // to do.
        if (visible != !e.widget->isHidden()) OuterWidget(e.widget)->setVisible(visible);
        if (visible != !e.widget->isHidden()) e.widget->setVisible(visible);
        e.widget->setEnabled((value & WS_DISABLED) == 0);
    } else if (index == GWL_EXSTYLE) {
        e.exStyle = value;
        if (e.widget->isWindow()) {
            const bool top = (value & WS_EX_TOPMOST) != 0;
            if (top != e.widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
                // Changing a window flag hides a shown window, so it is shown again, and the flag
                // is touched only when the bit really changes.
                const bool shown = e.widget->isVisible();
                e.widget->setWindowFlag(Qt::WindowStaysOnTopHint, top);
                if (shown) e.widget->show();
            }
        }
    }
    return previous;
}

// --- cursors ---

CursorHandle QtPlatform::AddCursor(const QCursor& cursor) {
    const CursorHandle handle = nextCursor_++;
    cursors_[handle] = std::make_unique<QCursor>(cursor);
    return handle;
}

CursorHandle QtPlatform::LoadCursor(int id) {
    auto known = standardCursors_.find(id);
    if (known != standardCursors_.end()) return known->second;
    static const std::map<int, Qt::CursorShape> shapes = {
        {IDC_ARROW, Qt::ArrowCursor},        {IDC_IBEAM, Qt::IBeamCursor},
        {IDC_WAIT, Qt::WaitCursor},          {IDC_CROSS, Qt::CrossCursor},
        {IDC_UPARROW, Qt::UpArrowCursor},    {IDC_SIZENWSE, Qt::SizeFDiagCursor},
        {IDC_SIZENESW, Qt::SizeBDiagCursor}, {IDC_SIZEWE, Qt::SizeHorCursor},
        {IDC_SIZENS, Qt::SizeVerCursor},     {IDC_SIZEALL, Qt::SizeAllCursor},
        {IDC_NO, Qt::ForbiddenCursor},       {IDC_HAND, Qt::PointingHandCursor},
        {IDC_APPSTARTING, Qt::BusyCursor},   {IDC_HELP, Qt::WhatsThisCursor},
    };
    auto shape = shapes.find(id);
    // Handle 0 means no cursor; passed on to SetCursor, it hides the pointer.
    if (shape == shapes.end()) return 0;
    const CursorHandle handle = AddCursor(QCursor(shape->second));
    standardCursors_[id] = handle;
    return handle;
}

// Nothing is remembered by path: each successful call reads the file again and adds another cursor
// under a new handle. A file that cannot be read or decoded gives 0.
CursorHandle QtPlatform::LoadCursorFromFile(const std::string& path) {
    std::string bytes;
    if (ReadCappedFile(path, kMaxPictureFileBytes, bytes) != FileFault::None) return 0;
    const QByteArray data = QByteArray::fromStdString(bytes);
    const QString suffix = Lower(path);
    CursorImage c;
    // The content is tested before the suffix, so an animated cursor is recognised under another
    // name. The length 4 below is needed because the bytes start with a zero, which would end a
    // plain C string.
    if (data.startsWith("RIFF")) {
        c = ReadAniFile(data);
    } else if (suffix == "cur" || suffix == "ico" || data.startsWith(QByteArray("\0\0\2\0", 4))) {
        c = ReadCursorFile(data);
    } else {
        QImage image = QImage::fromData(data);
        if (!image.isNull()) c.image = std::make_shared<QImage>(image);
    }
    if (!c.image || c.image->isNull()) return 0;
    return AddCursor(QCursor(QPixmap::fromImage(*c.image), c.hotX, c.hotY));
}

const QCursor* QtPlatform::CursorOf(CursorHandle handle) const {
    auto it = cursors_.find(handle);
    return it == cursors_.end() ? nullptr : it->second.get();
}

void QtPlatform::AddCursorTarget(QWidget* widget) {
    // Adding does not set the current cursor on the widget; it gets one at the next SetCursor.
    cursorTargets_.emplace_back(widget);
}

CursorHandle QtPlatform::SetCursor(CursorHandle cursor) {
    const CursorHandle previous = currentCursor_;
    const QCursor* c = CursorOf(cursor);
    // An unknown handle hides the pointer, as a null one does.
    const QCursor shown = c ? *c : QCursor(Qt::BlankCursor);
    // An unknown handle is stored as 0, so the next call returns 0 as the previous cursor.
    currentCursor_ = c ? cursor : 0;
    for (const QPointer<QWidget>& target : cursorTargets_) {
        if (target) target->setCursor(shown);
    }
    return previous;
}

bool QtPlatform::HotSpotOf(const std::string& source, int& x, int& y) const {
    auto it = hotSpots_.find(source);
    // Leaves x and y untouched when the source has no hot spot, so the caller sets its defaults
    // first.
    if (it == hotSpots_.end()) return false;
    x = it->second.first;
    y = it->second.second;
    return true;
}

void QtPlatform::SetPointer(int kind, PicturePtr picture) {
    if (kind == PointerCustom && picture && picture->Width() > 0 && picture->Height() > 0) {
        int x = 0, y = 0;
        HotSpotOf(picture->source, x, y);
        const QCursor cursor(QPixmap::fromImage(ImageFromPicture(*picture)), x, y);
        // Qt stacks override cursors. Replacing the one already set keeps a single entry, which
        // one restore takes away.
        if (overrideActive_) {
            QApplication::changeOverrideCursor(cursor);
        } else {
            QApplication::setOverrideCursor(cursor);
            overrideActive_ = true;
        }
        pointerKind_ = PointerCustom;
        return;
    }
    if (overrideActive_) {
        QApplication::restoreOverrideCursor();
        overrideActive_ = false;
    }
    // Kind 99 without a picture shows the default pointer but reads back as asked.
    pointerKind_ = kind;
}

// --- pictures, messages, GUIDs, files ---

PicturePtr QtPlatform::LoadPicture(const std::string& path) {
    const QByteArray data = QByteArray::fromStdString(ReadPictureFile(path));
    QImage image;
    CursorImage c;
    // RIFF alone is not enough here: WebP pictures start with it too and must go to Qt's decoder.
    if (data.startsWith("RIFF") && data.mid(8, 4) == "ACON") {
        c = ReadAniFile(data);
    } else if (data.startsWith(QByteArray("\0\0\2\0", 4)) ||
               data.startsWith(QByteArray("\0\0\1\0", 4))) {
        c = ReadCursorFile(data);
    }
    if (c.image) {
        image = *c.image;
        hotSpots_[path] = {c.hotX, c.hotY};
    } else if (lastDecoded_.path == path && lastDecoded_.data == data) {
        // The bytes are compared as well as the path, so a file rewritten under the same name is
        // decoded anew. Just the last decoding is kept, a failed one included.
        image = lastDecoded_.image;
    } else {
        image = QImage::fromData(data).convertToFormat(QImage::Format_ARGB32);
        lastDecoded_ = {path, data, image};
    }
    if (image.isNull()) throw ToolError("Unable to read the picture " + path);
    PicturePtr picture = PictureFromImage(image);
    // SetPointer finds the hot spot by this path, so it must equal the key used for hotSpots_
    // above.
    picture->source = path;
    return picture;
}

void QtPlatform::SetMessageBoxHandler(std::function<void(const std::string&)> handler) {
    messageHandler_ = std::move(handler);
}

void QtPlatform::MessageBox(const std::string& text) {
    // Noted before it is shown, so messages_ also holds those a handler takes in place of the box.
    messages_.push_back(text);
    if (messageHandler_) {
        messageHandler_(text);
        return;
    }
    QWidget* owner = nullptr;
    for (const QPointer<QWidget>& target : cursorTargets_) {
        // The last target still alive decides the owner; with none the box has no parent.
        if (target) owner = target->window();
    }
    QMessageBox box(QMessageBox::Information, QCoreApplication::applicationName(),
                    QString::fromStdString(text), QMessageBox::Ok, owner);
    box.exec();
}

int QtPlatform::CreateGuid(Guid& guid) {
    const QUuid id = QUuid::createUuid();
    // Success is 0; on failure the result is 1 and guid is left unchanged.
    if (id.isNull()) return 1;
    guid.Data1 = id.data1;
    guid.Data2 = id.data2;
    guid.Data3 = id.data3;
    for (int i = 0; i < 8; ++i) guid.Data4[std::size_t(i)] = id.data4[i];
    return 0;
}

bool QtPlatform::DeleteFile(const std::string& path) {
    // By its bytes: a QString could not name a file whose folder's name is not UTF-8.
    std::error_code error;
    // With the error code, a failed removal gives false instead of an exception, as does a file
    // that is not there. An empty folder would be removed as well.
    return !path.empty() && std::filesystem::remove(path, error);
}

}  // namespace orvane
