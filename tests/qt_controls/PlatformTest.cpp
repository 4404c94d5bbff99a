// The Qt platform: windows and embedding in a host's MDI area, styles, timers, cursors from
// .cur, .ani and image files, the override pointer, pictures, GUIDs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "QtPlatform.h"
#include "QtViewWindow.h"

namespace orvane {
namespace {

// A 32 x 32 cursor with a 32-bit BMP payload: red with a transparent left half.
QByteArray MakeCur(int hotX, int hotY) {
    QByteArray dib;
    // Appends the value with its lowest byte first, as the file format needs, whatever the byte
    // order of the machine: 40 becomes 28 00 00 00 in hex.
    auto put32 = [](QByteArray& b, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [](QByteArray& b, std::uint32_t v) {
        b.append(char(v & 0xFF));
        b.append(char((v >> 8) & 0xFF));
    };
    put32(dib, 40);
    put32(dib, 32);
    // Twice the real height, because in a cursor the bitmap header counts the colour rows and the
    // mask rows together.
    put32(dib, 64);
    put16(dib, 1);
    put16(dib, 32);
    // Fills up the header: 12 bytes of sizes, 4 for planes and depth and these 24 make the 40
    // announced in its first field.
    for (int i = 0; i < 6; ++i) put32(dib, 0);
    for (int y = 0; y < 32; ++y) {
        // The high byte is alpha, so the left 16 columns are clear and the rest opaque red. All
        // rows are alike, so the format's bottom-up row order makes no difference.
        for (int x = 0; x < 32; ++x) put32(dib, x < 16 ? 0x00000000u : 0xFFFF0000u);
    }
    // One bit for each pixel: 32 columns take 4 bytes, over 32 rows.
    dib.append(QByteArray(32 * 4, '\0'));  // AND mask
    QByteArray cur;
    put16(cur, 0);
    // Type 2 marks a cursor file; an icon file would have 1 here.
    put16(cur, 2);
    put16(cur, 1);
    cur.append(char(32));
    cur.append(char(32));
    cur.append(char(0));
    cur.append(char(0));
    // In a cursor's directory entry the hot spot takes the two fields that hold planes and bit
    // depth in an icon.
    put16(cur, std::uint32_t(hotX));
    put16(cur, std::uint32_t(hotY));
    put32(cur, std::uint32_t(dib.size()));
    // Where the bitmap starts: 6 bytes of file header plus one directory entry of 16.
    put32(cur, 22);
    cur.append(dib);
    return cur;
}

// Builds one RIFF chunk: a four-character id, the data's length with its low byte first, then the
// data.
QByteArray Chunk(const char* id, const QByteArray& data) {
    QByteArray c(id, 4);
    const std::uint32_t n = std::uint32_t(data.size());
    for (int i = 0; i < 4; ++i) c.append(char((n >> (8 * i)) & 0xFF));
    c.append(data);
    // Chunks start at even offsets, so odd data gets a padding byte, which the length field does
    // not count.
    if (data.size() & 1) c.append('\0');
    return c;
}

QByteArray MakeAni(const QByteArray& firstFrame) {
    // All fields are zero, the frame count included, so the loader has to find the first frame
    // through the list.
    QByteArray header(36, '\0');
    // The second frame is 8 bytes that are no cursor. The test expects the file to load all the
    // same, with the first frame's hot spot.
    QByteArray list =
        QByteArray("fram") + Chunk("icon", firstFrame) + Chunk("icon", QByteArray(8, 'x'));
    QByteArray body = QByteArray("ACON") + Chunk("anih", header) + Chunk("LIST", list);
    return Chunk("RIFF", body);
}

class QtPlatformTest : public ::testing::Test {
  protected:
    void Write(const QString& name, const QByteArray& data) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    std::string Path(const QString& name) const { return dir.filePath(name).toStdString(); }
    QtPlatform platform;
    QTemporaryDir dir;
};

TEST_F(QtPlatformTest, TheViewBecomesASubwindowOfTheHostsMdiAreaAndLeavesIt) {
    QMainWindow host;
    auto* mdi = new QMdiArea(&host);
    host.setCentralWidget(mdi);
    host.resize(800, 600);
    host.show();
    const WindowHandle hostHandle = platform.RegisterHostWindow(&host);
    QtViewWindow view(platform);

    // Looks for a child of the host by window class name; the MDI area has to answer to
    // "MDIClient".
    const WindowHandle client = platform.FindWindowEx(hostHandle, 0, "MDIClient", "");
    ASSERT_NE(client, 0u);
    EXPECT_EQ(platform.WidgetOf(client), mdi);
    // Searching on from the area already found gives 0, since the host has only one.
    EXPECT_EQ(platform.FindWindowEx(hostHandle, client, "MDIClient", ""), 0u);
    EXPECT_EQ(platform.FindWindowEx(hostHandle, 0, "MDIClient", "title"), 0u);
    EXPECT_EQ(platform.FindWindowEx(hostHandle, 0, "mdiclient", ""), client);

    // Returns the previous parent, which is 0 because the view was a window of its own.
    EXPECT_EQ(platform.SetParent(view.Handle(), client), 0u);
    auto* sub = qobject_cast<QMdiSubWindow*>(view.Widget()->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->mdiArea(), mdi);
    EXPECT_TRUE(sub->windowFlags().testFlag(Qt::FramelessWindowHint));

    // The view's twips place its subwindow.
    const float tx = platform.TwipsPerPixelX(), ty = platform.TwipsPerPixelY();
    // Positions are in twips; multiplying by the twips per pixel makes the expected geometry come
    // out in whole pixels.
    view.Move(10 * tx, 20 * ty, 300 * tx, 200 * ty);
    view.SetVisible(true);
    EXPECT_EQ(sub->geometry(), QRect(10, 20, 300, 200));
    EXPECT_FLOAT_EQ(view.Width(), 300 * tx);
    EXPECT_TRUE(sub->isVisible());

    const std::int32_t style = platform.GetWindowLong(view.Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_VISIBLE);
    platform.SetWindowLong(view.Handle(), GWL_STYLE, style | WS_CHILD);
    EXPECT_TRUE(platform.GetWindowLong(view.Handle(), GWL_STYLE) & WS_CHILD);
    std::int32_t ex = platform.GetWindowLong(view.Handle(), GWL_EXSTYLE);
    platform.SetWindowLong(view.Handle(), GWL_EXSTYLE, (ex & ~WS_EX_APPWINDOW) | WS_EX_MDICHILD);
    ex = platform.GetWindowLong(view.Handle(), GWL_EXSTYLE);
    // Masks both bits at once, so the check fails if the old one stayed or the new one is missing.
    EXPECT_EQ(ex & (WS_EX_APPWINDOW | WS_EX_MDICHILD), WS_EX_MDICHILD);
    // The visible bit is more than a stored value: clearing it has to hide the view.
    platform.SetWindowLong(view.Handle(), GWL_STYLE, style & ~WS_VISIBLE);
    EXPECT_FALSE(view.Visible());
    view.SetVisible(true);

    // The previous parent is reported as the MDI area's handle, not as the subwindow that wrapped
    // the view.
    EXPECT_EQ(platform.SetParent(view.Handle(), 0), client);
    EXPECT_TRUE(view.Widget()->isWindow());
    // The wrapping subwindow has to go along with the view, or an empty frame would stay in the
    // host.
    EXPECT_TRUE(mdi->subWindowList().isEmpty());
    // A handle that belongs to no window throws, while a search without a match returns 0.
    EXPECT_THROW(platform.GetWindowLong(0xDEAD0, GWL_STYLE), ToolError);
    EXPECT_THROW(platform.SetParent(0xDEAD0, 0), ToolError);
}

TEST_F(QtPlatformTest, AHostKnownOnlyByItsHandlePropertyIsFound) {
    QMainWindow host;
    auto* mdi = new QMdiArea(&host);
    host.setCentralWidget(mdi);
    // The host is never registered here; the platform must find it by this property, stored as a
    // quint32.
    host.setProperty("orvaneWindowHandle", QVariant::fromValue<quint32>(0x4F525600u));
    const WindowHandle client = platform.FindWindowEx(0x4F525600u, 0, "MDIClient", "");
    EXPECT_EQ(platform.WidgetOf(client), mdi);
}

TEST_F(QtPlatformTest, TimersTickFromTheEventLoopAndStopWhenDisabledOrZero) {
    int ticks = 0;
    auto timer = platform.CreateTimer([&] { ++ticks; });
    // An enabled timer with interval 0 must stay silent, unlike a QTimer, which with 0 fires on
    // each pass of the event loop.
    timer->SetInterval(0);
    timer->SetEnabled(true);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60) platform.PumpEvents();
    EXPECT_EQ(ticks, 0);
    // The timer is already enabled, so a new interval alone has to start it.
    timer->SetInterval(10);
    clock.restart();
    while (ticks < 3 && clock.elapsed() < 2000) platform.PumpEvents(true);
    EXPECT_GE(ticks, 3);
    timer->SetEnabled(false);
    const int seen = ticks;
    clock.restart();
    while (clock.elapsed() < 50) platform.PumpEvents();
    EXPECT_EQ(ticks, seen);
}

// A timer never ticks before its interval has passed: the learner's pauses (a shadowing pause
// of seconds, the compare gap) last as long as they are set to.
TEST_F(QtPlatformTest, ATimerNeverTicksBeforeItsInterval) {
    const int intervals[] = {1130, 1570, 2070, 2490, 3010};
    // -1 means no tick yet. A timer that never ticks fails the final check too, as -1 is below
    // every interval.
    std::vector<qint64> at(std::size(intervals), -1);
    std::vector<std::unique_ptr<Timer>> timers;
    QElapsedTimer clock;
    for (std::size_t i = 0; i < std::size(intervals); ++i) {
        // They keep ticking, so that the waiting pump below always wakes.
        timers.push_back(platform.CreateTimer([&, i] {
            // Keeps only the first tick; the later ones would hide an early start.
            if (at[i] < 0) at[i] = clock.elapsed();
        }));
        timers[i]->SetInterval(intervals[i]);
    }
    // The clock starts before the timers are enabled, so a timer that waits its full interval
    // can't be measured as too early.
    clock.start();
    for (auto& timer : timers) timer->SetEnabled(true);
    while (clock.elapsed() < 3500) platform.PumpEvents(true);
    for (std::size_t i = 0; i < std::size(intervals); ++i) {
        EXPECT_GE(at[i], intervals[i]) << "a timer of " << intervals[i] << " ms";
    }
}

TEST_F(QtPlatformTest, CursorsFromCurAniAndImageFilesKeepTheirHotSpots) {
    Write("arrow.cur", MakeCur(5, 7));
    Write("spin.ani", MakeAni(MakeCur(9, 3)));
    QImage png(16, 16, QImage::Format_ARGB32);
    png.fill(QColor(0, 0, 255));
    png.save(dir.filePath("hand.png"));
    // The length is given because the text contains zero bytes. The header announces one image,
    // but the file ends after 12 bytes, short of the 22 that header and entry need.
    Write("broken.cur", QByteArray("\0\0\2\0\1\0garbage", 12));
    // The list claims a length of 0x7FFFFFFF in a file of 20 bytes; the loader has to notice this
    // and not read past the end.
    Write("broken.ani", QByteArray("RIFF\x40\0\0\0ACONLIST\xff\xff\xff\x7f", 20));

    const CursorHandle cur = platform.LoadCursorFromFile(Path("arrow.cur"));
    ASSERT_NE(cur, 0u);
    EXPECT_EQ(platform.CursorOf(cur)->hotSpot(), QPoint(5, 7));
    const QImage curImage = platform.CursorOf(cur)->pixmap().toImage();
    EXPECT_EQ(curImage.size(), QSize(32, 32));
    // Column 2 is in the clear left half of the cursor, column 20 in the red right half.
    EXPECT_EQ(qAlpha(curImage.pixel(2, 2)), 0);
    EXPECT_EQ(curImage.pixel(20, 2), qRgb(255, 0, 0));

    const CursorHandle ani = platform.LoadCursorFromFile(Path("spin.ani"));
    ASSERT_NE(ani, 0u);
    EXPECT_EQ(platform.CursorOf(ani)->hotSpot(), QPoint(9, 3));

    const CursorHandle image = platform.LoadCursorFromFile(Path("hand.png"));
    ASSERT_NE(image, 0u);
    EXPECT_EQ(platform.CursorOf(image)->pixmap().size(), QSize(16, 16));

    // A cursor that can't be loaded gives handle 0 and no exception, whereas LoadPicture throws.
    EXPECT_EQ(platform.LoadCursorFromFile(Path("broken.cur")), 0u);
    EXPECT_EQ(platform.LoadCursorFromFile(Path("broken.ani")), 0u);
    EXPECT_EQ(platform.LoadCursorFromFile(Path("missing.cur")), 0u);

    // The sample course's cursor, made by our media script.
    const std::string sample = ORVANE_SOURCE_DIR "/samples/course/support/link.cur";
    const CursorHandle link = platform.LoadCursorFromFile(sample);
    ASSERT_NE(link, 0u);
    EXPECT_EQ(platform.CursorOf(link)->hotSpot(), QPoint(11, 2));
}

TEST_F(QtPlatformTest, SetCursorShowsOnTheViewAndReturnsThePreviousOne) {
    QtViewWindow view(platform);
    const CursorHandle arrow = platform.LoadCursor(IDC_ARROW);
    const CursorHandle wait = platform.LoadCursor(IDC_WAIT);
    ASSERT_NE(arrow, 0u);
    ASSERT_NE(wait, 0u);
    // The same system cursor gives the same handle again, so handles can be compared; an unknown
    // id gives 0.
    EXPECT_EQ(platform.LoadCursor(IDC_ARROW), arrow);
    EXPECT_EQ(platform.LoadCursor(12345), 0u);
    // The result is ignored here; the call only sets a known cursor for the next one to return.
    platform.SetCursor(arrow);
    EXPECT_EQ(platform.SetCursor(wait), arrow);
    EXPECT_EQ(view.Widget()->cursor().shape(), Qt::WaitCursor);
    // Cursor 0 hides the pointer: the view gets a blank cursor, not the default arrow.
    EXPECT_EQ(platform.SetCursor(0), wait);
    EXPECT_EQ(view.Widget()->cursor().shape(), Qt::BlankCursor);
}

TEST_F(QtPlatformTest, ThePointerKind99ShowsThePictureOverTheWholeApplication) {
    Write("arrow.cur", MakeCur(5, 7));
    PicturePtr picture = platform.LoadPicture(Path("arrow.cur"));
    ASSERT_EQ(picture->Width(), 32);
    platform.SetPointer(PointerCustom, picture);
    EXPECT_EQ(platform.PointerKind(), PointerCustom);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->hotSpot(), QPoint(5, 7));
    // Qt keeps override cursors on a stack. If this call pushed a second one, the single reset
    // below would leave it in place and the last check would fail.
    platform.SetPointer(PointerCustom, picture);  // again: still one override
    platform.SetPointer(PointerDefault, nullptr);
    EXPECT_EQ(platform.PointerKind(), PointerDefault);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(QtPlatformTest, PicturesKeepTheirPixelsAndBadFilesThrow) {
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(qRgba(10, 20, 30, 255));
    image.setPixel(2, 1, qRgba(200, 100, 50, 255));
    image.save(dir.filePath("p.png"));
    Write("bad.png", "not a picture");
    PicturePtr p = platform.LoadPicture(Path("p.png"));
    EXPECT_EQ(p->Width(), 3);
    EXPECT_EQ(p->Height(), 2);
    // Alpha comes first, then red, green and blue: 200, 100 and 50 are C8, 64 and 32 in hex.
    EXPECT_EQ(p->Pixel(2, 1), 0xFFC86432u);
    EXPECT_EQ(p->Pixel(0, 0), 0xFF0A141Eu);
    EXPECT_EQ(ImageFromPicture(*p).pixel(2, 1), image.pixel(2, 1));
    EXPECT_THROW(platform.LoadPicture(Path("bad.png")), ToolError);
    EXPECT_THROW(platform.LoadPicture(Path("none.png")), ToolError);
}

TEST_F(QtPlatformTest, GuidsAreRandomVersion4AndMessagesAndFilesWork) {
    Guid a, b;
    EXPECT_EQ(platform.CreateGuid(a), 0);
    EXPECT_EQ(platform.CreateGuid(b), 0);
    // The top four bits of Data3 hold the GUID's version.
    EXPECT_EQ(a.Data3 >> 12, 4);
    // The top two bits of this byte give the variant and must be 10 in binary.
    EXPECT_EQ(a.Data4[0] & 0xC0, 0x80);
    EXPECT_FALSE(a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data4 == b.Data4);

    std::vector<std::string> shown;
    // The handler takes the text in place of a message box, so the test does not wait for someone
    // to close one.
    platform.SetMessageBoxHandler([&](const std::string& t) { shown.push_back(t); });
    platform.MessageBox("Failed to find: Hello");
    EXPECT_EQ(shown, std::vector<std::string>{"Failed to find: Hello"});

    Write("x.wav", "data");
    EXPECT_TRUE(platform.DeleteFile(Path("x.wav")));
    // The second attempt finds no file and reports that with false, without an exception.
    EXPECT_FALSE(platform.DeleteFile(Path("x.wav")));
    // An inch has 1440 twips, so a screen of 96 dots per inch gives 15 to the pixel.
    EXPECT_FLOAT_EQ(platform.TwipsPerPixelX(),
                    float(1440.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchX()));
}

}  // namespace
}  // namespace orvane
