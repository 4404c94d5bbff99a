/*
 * Chooses how clips are drawn from the ORVANE_VIDEO_DRAW override, the platform name and the
 * renderer string of the display's driver. That string comes from a probe run once: ProbeOpenGl
 * creates a context on a worker thread, hands it to the application's thread and queues
 * ReadRenderer there. ReadRenderer stores the result in the shared Probe, which
 * CurrentVideoDrawing consults. Until it is stored, an unforced choice is software.
 */
#include "QtVideoDrawing.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QThread>
#include <algorithm>
#include <cctype>
#include <memory>

namespace orvane {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// Has no lock: the worker only posts a call, so the renderer is written on the application's
// thread.
struct Probe {
    bool started = false;
    std::optional<std::string> renderer;  // "" when no context could be made
    QThread* thread = nullptr;
};

Probe& TheProbe() {
    static Probe probe;
    return probe;
}

bool Offscreen() {
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

// On the Qt thread, with the context the probe's thread made (and so loaded the driver for):
// the surface needs this thread, and is made in no time once the driver is there.
void ReadRenderer(QOpenGLContext* made) {
    // Takes ownership, so the context is deleted on this thread whichever way the reading ends;
    // null means that creating it failed.
    std::unique_ptr<QOpenGLContext> context(made);
    std::string renderer;
    if (context && context->isValid()) {
        QOffscreenSurface surface;
        surface.setFormat(context->format());
        surface.create();
        if (surface.isValid() && context->makeCurrent(&surface)) {
            const auto* text =
                reinterpret_cast<const char*>(context->functions()->glGetString(GL_RENDERER));
            // Copied while the context is still current, as the text belongs to OpenGL.
            renderer = text ? text : "";
            context->doneCurrent();
        }
    }
    // Stored even when empty, which ends the unknown state; IsSoftwareRenderer counts an empty
    // name as software.
    TheProbe().renderer = renderer;
}

}  // namespace

// Matches parts of the lowercased name, so "LLVMpipe (256 bits)" is software; a name of blanks
// only is too.
bool IsSoftwareRenderer(std::string_view renderer) {
    const std::string name = Lower(renderer);
    for (const char* software :
         {"llvmpipe", "softpipe", "swrast", "software", "swiftshader", "basic render driver"}) {
        if (name.find(software) != std::string::npos) return true;
    }
    return name.find_first_not_of(" \t") == std::string::npos;
}

VideoDrawing ChooseVideoDrawing(std::string_view forced,
                                const std::optional<std::string>& renderer) {
    if (forced == "opengl") return VideoDrawing::OpenGl;
    if (forced == "software") return VideoDrawing::Software;
    return renderer && !IsSoftwareRenderer(*renderer) ? VideoDrawing::OpenGl
                                                      : VideoDrawing::Software;
}

VideoDrawing CurrentVideoDrawing() {
    // Comes before the override, so even "opengl" gives software here.
    if (Offscreen()) return VideoDrawing::Software;
    return ChooseVideoDrawing(qgetenv("ORVANE_VIDEO_DRAW").toStdString(), TheProbe().renderer);
}

void ProbeOpenGl() {
    const QByteArray forced = qgetenv("ORVANE_VIDEO_DRAW");
    if (Offscreen() || forced == "opengl" || forced == "software") return;
    Probe& probe = TheProbe();
    if (probe.started) return;
    probe.started = true;
    QThread* home = QCoreApplication::instance()->thread();
    probe.thread = QThread::create([home] {
        auto* context = new QOpenGLContext;
        if (!context->create()) {
            delete context;
            context = nullptr;
        } else {
            // Only the thread a context lives in can push it to another, so the worker does this
            // before queueing the call that uses it.
            context->moveToThread(home);
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [context] { ReadRenderer(context); },
            Qt::QueuedConnection);
    });
    QObject::connect(probe.thread, &QThread::finished, probe.thread, &QObject::deleteLater);
    // A program that ends meanwhile waits for the driver to be loaded, not inside it.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, probe.thread,
                     [thread = probe.thread] { thread->wait(); });
    probe.thread->start();
}

std::optional<std::string> ProbedRenderer() {
    return TheProbe().renderer;
}

}  // namespace orvane
