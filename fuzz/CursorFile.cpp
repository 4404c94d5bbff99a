// The Qt platform's cursor readers (.cur/.ico and .ani), which a course's cursor settings
// reach, on any bytes.
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <cstdlib>

#include "QtPlatform.h"

// Gives the same bytes to both readers and aborts on a null image or a hot spot outside it; a
// result without an image is accepted.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        // Must precede the constructor, where Qt chooses its platform plugin; offscreen needs no
        // display.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const orvane::CursorImage& c :
         {orvane::ReadCursorFile(bytes), orvane::ReadAniFile(bytes)}) {
        if (!c.image) continue;
        // Hot spots count from zero: in a 32-pixel-wide image hotX 31 passes and 32 aborts.
        if (c.image->isNull() || c.hotX < 0 || c.hotY < 0 || c.hotX >= c.image->width() ||
            c.hotY >= c.image->height())
            std::abort();
    }
    return 0;
}
