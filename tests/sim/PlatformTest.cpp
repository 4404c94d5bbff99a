// The simulated platform's facilities: windows, cursors, pictures, GUIDs, files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SimPlatform.h"
#include "TempDir.h"

namespace orvane {
namespace {

std::string Data(const std::string& name) {
    return std::string(ORVANE_SOURCE_DIR) + "/tests/sim/data/" + name;
}

TEST(SimPlatformPictures, DecodesEachFormatToTheSamePixels) {
    SimPlatform p;
    for (const char* file : {"px.png", "px.bmp", "px.gif", "px.jpg"}) {
        SCOPED_TRACE(file);
        PicturePtr picture = p.LoadPicture(Data(file));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->Width(), 3);
        EXPECT_EQ(picture->Height(), 2);
        EXPECT_EQ(picture->source, Data(file));
        EXPECT_NE(picture->Handle(), 0u);
        if (std::string(file) == "px.jpg") continue;  // lossy
        // Opposite corners of the 3 x 2 picture: column comes first, then row, both counted from
        // 0.
        EXPECT_EQ(picture->Pixel(0, 0), 0xFFFF0000u);
        EXPECT_EQ(picture->Pixel(2, 1), 0xFF0000FFu);
    }
}

TEST(SimPlatformPictures, RefusesWhatItCannotDecodeOrWhatDeclaresTooManyPixels) {
    SimPlatform p;
    TempDir dir;
    EXPECT_THROW(p.LoadPicture(dir.File("missing.png")), ToolError);
    EXPECT_THROW(p.LoadPicture(dir.Write("text.png", "not a picture")), ToolError);
    EXPECT_THROW(p.LoadPicture(dir.Write("empty.bmp", "")), ToolError);
    EXPECT_THROW(p.LoadPicture(dir.path), ToolError);

    // A PNG whose header claims 5000 x 5000 pixels (each side allowed, the total not) and a
    // truncated one: both refused, neither decoded.
    std::ifstream in(Data("px.png"), std::ios::binary);
    std::string png((std::istreambuf_iterator<char>(in)), {});
    // PNG stores its numbers high byte first: 5000 is 0x1388 and becomes the bytes 00 00 13 88.
    auto be32 = [](std::uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    std::string huge = png;
    // The width lies at offset 16, after the 8-byte signature and the header chunk's 4-byte length
    // and 4-byte type; the height follows at 20. Together they claim 25 million pixels.
    huge.replace(16, 8, be32(5000) + be32(5000));
    EXPECT_THROW(p.LoadPicture(dir.Write("huge.png", huge)), ToolError);
    std::string wide = png;
    // The height stays 2, so the total is just 40000 pixels: this is the case for the limit on one
    // side.
    wide.replace(16, 4, be32(20000));
    EXPECT_THROW(p.LoadPicture(dir.Write("wide.png", wide)), ToolError);
    // The header chunk ends at byte 33, so 60 bytes still declare a normal size and the picture
    // data breaks off later.
    EXPECT_THROW(p.LoadPicture(dir.Write("cut.png", png.substr(0, 60))), ToolError);
}

TEST(SimPlatformWindows, FindingParentingAndStyles) {
    SimPlatform p;
    WindowHandle host = p.HostWindow();
    WindowHandle other = p.CreateWindow("MDIClient", "named", host);
    WindowHandle view = p.CreateWindow("OrvaneView", "");
    EXPECT_EQ(p.FindWindowEx(host, 0, "MDIClient", ""), p.MdiClient());
    EXPECT_EQ(p.FindWindowEx(host, 0, "MDIClient", "named"), other);
    // The search goes on after the child given, so the MDI client is not found a second time.
    EXPECT_EQ(p.FindWindowEx(host, p.MdiClient(), "MDIClient", ""), 0u);
    // Finding nothing gives 0, while a parent handle that does not exist throws.
    EXPECT_EQ(p.FindWindowEx(view, 0, "MDIClient", ""), 0u);
    EXPECT_THROW(p.FindWindowEx(0xDEAD, 0, "MDIClient", ""), ToolError);

    // SetParent returns the parent it replaces: 0 for a window created without one, then the MDI
    // client.
    EXPECT_EQ(p.SetParent(view, p.MdiClient()), 0u);
    EXPECT_EQ(p.SetParent(view, host), p.MdiClient());
    EXPECT_EQ(p.ParentOf(view), host);
    EXPECT_THROW(p.SetParent(view, 0xDEAD), ToolError);

    // The value replaced comes back here too, and the plain and extended styles are stored apart.
    EXPECT_EQ(p.SetWindowLong(view, GWL_STYLE, WS_CHILD), 0);
    EXPECT_EQ(p.GetWindowLong(view, GWL_STYLE), WS_CHILD);
    EXPECT_EQ(p.GetWindowLong(view, GWL_EXSTYLE), 0);
    // Failures are armed by call name: FindWindowEx goes on working until "*" covers it as well.
    p.FailWindowCalls("GetWindowLong");
    EXPECT_THROW(p.GetWindowLong(view, GWL_STYLE), ToolError);
    EXPECT_NO_THROW(p.FindWindowEx(host, 0, "MDIClient", ""));
    p.FailWindowCalls("*");
    EXPECT_THROW(p.FindWindowEx(host, 0, "MDIClient", ""), ToolError);
    p.FailWindowCalls("");
    p.DestroyWindow(host);
    // Destroying a window takes its children along; this one was created under the host.
    EXPECT_FALSE(p.WindowExists(other));
}

TEST(SimPlatformCursors, StandardFileAndCurrentCursors) {
    SimPlatform p;
    TempDir dir;
    CursorHandle arrow = p.LoadCursor(IDC_ARROW), wait = p.LoadCursor(IDC_WAIT);
    EXPECT_NE(arrow, 0u);
    EXPECT_NE(wait, 0u);
    EXPECT_NE(arrow, wait);
    // An id that is no standard cursor gives 0 without throwing, as do the unusable paths below.
    EXPECT_EQ(p.LoadCursor(1), 0u);
    CursorHandle file = p.LoadCursorFromFile(dir.Write("hand.cur", "cursor bytes"));
    EXPECT_NE(file, 0u);
    EXPECT_NE(file, arrow);
    EXPECT_EQ(p.LoadCursorFromFile(dir.File("none.cur")), 0u);
    EXPECT_EQ(p.LoadCursorFromFile(dir.path), 0u);
    EXPECT_EQ(p.LoadCursorFromFile(""), 0u);
    // SetCursor returns the cursor it replaces. The first call gives 0 because loading a cursor
    // does not make it current.
    EXPECT_EQ(p.SetCursor(wait), 0u);
    EXPECT_EQ(p.SetCursor(file), wait);
    EXPECT_EQ(p.CurrentCursor(), file);
}

TEST(SimPlatformGuids, RandomVersionFourQueuedAndFailing) {
    SimPlatform p;
    Guid a, b;
    ASSERT_EQ(p.CreateGuid(a), 0);
    ASSERT_EQ(p.CreateGuid(b), 0);
    // The top four bits of Data3 hold the version. The top two bits of Data4[0] hold the variant,
    // binary 10, hence the mask 0xC0 and the value 0x80.
    EXPECT_EQ(a.Data3 >> 12, 4);
    EXPECT_EQ(a.Data4[0] & 0xC0, 0x80);
    EXPECT_FALSE(a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data4 == b.Data4);
    Guid fixed{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    p.QueueGuid(fixed);
    // The failure comes first and does not use up the queued GUID, which the next call still
    // delivers.
    p.FailNextGuids(1);
    Guid c;
    EXPECT_NE(p.CreateGuid(c), 0);
    ASSERT_EQ(p.CreateGuid(c), 0);
    EXPECT_EQ(c.Data1, 1u);
    EXPECT_EQ(c.Data4[7], 11);
}

TEST(SimPlatformFiles, DeleteFileRemovesFilesNeverFolders) {
    SimPlatform p;
    TempDir dir;
    std::string file = dir.Write("a.wav", "x");
    EXPECT_TRUE(p.DeleteFile(file));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(p.DeleteFile(file));
    std::filesystem::create_directory(dir.File("folder"));
    // The folder is empty, and std::filesystem::remove would delete it, so DeleteFile has to tell
    // folders from files.
    EXPECT_FALSE(p.DeleteFile(dir.File("folder")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder")));
}

}  // namespace
}  // namespace orvane
