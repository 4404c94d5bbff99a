// Media made at test time and cached in the build folder.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdlib>
#include <string>

namespace orvane::testing {

inline bool HaveTool(const char* name) {
    return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty();
}

// A 6 s VP8/Vorbis clip with spoken sentences; "" when it cannot be made (missing names the
// Debian package to install).
inline std::string TestClip(std::string& missing) {
    for (const char* tool : {"espeak-ng", "ffmpeg"}) {
        if (!HaveTool(tool)) {
            missing = tool;
            return "";
        }
    }
    const QString folder = QStringLiteral(ORVANE_BINARY_DIR "/test-media");
    QDir().mkpath(folder);
    const QString clip = folder + "/clip.webm";
    if (QFileInfo(clip).size() > 0) return clip.toStdString();
    // Test programs run in parallel: each makes its own files and renames the clip into place.
    const std::string f = folder.toStdString();
    const std::string own = std::to_string(QCoreApplication::applicationPid());
    const std::string speak = "espeak-ng -v en -s 175 -w '" + f + "/speech." + own +
                              ".wav' 'Good morning. How are you today? I am fine, thank "
                              "you.' >/dev/null 2>&1";
    const std::string make =
        "ffmpeg -y -loglevel error -f lavfi -i testsrc=size=320x240:rate=25:duration=6 -i '" + f +
        "/speech." + own +
        ".wav' -filter_complex \"[1:a]apad,atrim=0:6,aresample=48000[a]\" -map 0:v -map "
        "\"[a]\" -c:v libvpx -b:v 300k -c:a libvorbis -ac 1 '" +
        f + "/clip." + own + ".webm' && mv -f '" + f + "/clip." + own + ".webm' '" + f +
        "/clip.webm'; rm -f '" + f + "/speech." + own + ".wav'";
    if (std::system(speak.c_str()) != 0 || std::system(make.c_str()) != 0 ||
        QFileInfo(clip).size() == 0) {
        missing = "espeak-ng and ffmpeg (they failed to make the clip)";
        return "";
    }
    return clip.toStdString();
}

}  // namespace orvane::testing
