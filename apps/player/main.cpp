// orvane-player: the course player. Opens a course folder (the sample course when none is
// given), lists its lessons and runs the lesson tool, loaded as a component, in its window.
#include <malloc.h>
#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QProgressBar>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>

#include "Automation.h"
#include "LearnerFiles.h"
#include "PlayerWindow.h"
#include "PrivateFolder.h"
#include "QtMediaBackend.h"
#include "Signals.h"
#include "TempFolder.h"
#include "ToolLibrary.h"
#include "Translations.h"
#include "VoiceReading.h"
#include "course/CourseFolder.h"

namespace orvane::player {

std::optional<CourseData> OpenCourse(const std::string& folder, QString& error) {
    try {
        Course course = ReadCourse(folder);
        CourseData data;
        data.folder = QFile::decodeName(QByteArray::fromStdString(course.root.string()));
        for (const auto& [key, value] : course.settings)
            data.settings[QString::fromStdString(key).toUpper().toStdString()] = value;
        for (const auto& lesson : course.lessons)
            data.lessons.push_back({QString::fromStdString(lesson.name),
                                    QString::fromStdString(lesson.title), lesson.script.string()});
        data.bitmapFolder = course.bitmapFolder;
        data.audioFolder = course.audioFolder;
        data.supportFolder = course.supportFolder;
        data.videoFolder = course.videoFolder;
        return data;
    } catch (const std::exception& e) {
        error = QString::fromStdString(e.what());
        return std::nullopt;
    }
}

bool ReadLessonLines(const std::string& path, std::vector<std::string>& lines, QString& error) {
    try {
        CourseLesson lesson;
        lesson.script = path;
        lines = ReadLessonScript(lesson);
        return true;
    } catch (const std::exception& e) {
        error = QString::fromStdString(e.what());
        return false;
    }
}

namespace {

QString& MessageLogPath() {
    static QString path;
    return path;
}

// A learner sees no console chatter from Qt or GStreamer: debug messages are dropped and
// warnings go to the player's log file. ORVANE_DEBUG set shows everything as Qt would.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg) return;
    const char* kind = type == QtWarningMsg    ? "warning"
                       : type == QtCriticalMsg ? "critical"
                                               : "fatal";
    if (!MessageLogPath().isEmpty()) {
        QFile log(MessageLogPath());
        if (log.open(QIODevice::Append | QIODevice::Text))
            log.write(QString("%1 %2: %3\n")
                          .arg(QDateTime::currentDateTime().toString(Qt::ISODate), kind, message)
                          .toUtf8());
    }
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "orvane-player: %s\n", message.toLocal8Bit().constData());
        std::abort();
    }
}

// The bytes of the command-line argument that the parser read as value ("--course=" + value
// counts too): a QString cannot hold a name that is not UTF-8, the system's bytes can.
std::string RawArgument(int argc, char** argv, const QString& value) {
    if (value.isEmpty()) return {};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const std::size_t equals = arg.find('=');
        if (QString::fromLocal8Bit(argv[i]) == value) return arg;
        if (arg.rfind("--", 0) == 0 && equals != std::string::npos &&
            QString::fromLocal8Bit(arg.substr(equals + 1).c_str()) == value)
            return arg.substr(equals + 1);
    }
    return QFile::encodeName(value).toStdString();
}

// The folder of this program. The tool library and the sample course are found relative to it,
// as they were installed (the build tree has the same layout), never at a path built in.
QString ProgramFolder(const char* argv0) {
    QString program = QFileInfo("/proc/self/exe").symLinkTarget();
    if (program.isEmpty()) program = QFileInfo(QString::fromLocal8Bit(argv0)).absoluteFilePath();
    return QFileInfo(program).absolutePath();
}

QString BesideProgram(const QString& programFolder, const char* relative) {
    return QDir::cleanPath(programFolder + "/" + relative);
}

#if ORVANE_AUTOMATION
// ORVANE_PLAYER_FIRST_FRAME=FILE (for bench/startup.sh): the time, in milliseconds since the
// epoch, at which the first video frame was painted in a video widget of the window is written
// to FILE (the tool's video widget marks that moment in its property "orvaneFirstFrameMs").
void WatchFirstFrame(QWidget& window, const QString& file) {
    auto* poll = new QTimer(&window);
    poll->setInterval(1);
    QObject::connect(poll, &QTimer::timeout, poll, [&window, poll, file] {
        const auto widgets = window.findChildren<QWidget*>();
        for (QWidget* widget : widgets) {
            const QVariant shown = widget->property("orvaneFirstFrameMs");
            if (!shown.isValid()) continue;
            poll->stop();
            QFile out(file);
            if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
                out.write(QByteArray::number(shown.toLongLong()));
            return;
        }
    });
    poll->start();
}

// Logs the lesson load's progress display as it changes: {"load": "progress", "value": V,
// "text": T, "pid": P} while it shows (the load runs the event loop), {"load": "hidden"} once
// it is gone. With ORVANE_PLAYER_HOLD_LOAD set, the first load whose progress shows is held
// there ({"load": "held", "pid": P}) until the window closes: a test's close then surely
// comes while the load runs.
void WatchLoadProgress(QWidget& window) {
    auto* poll = new QTimer(&window);
    poll->setInterval(10);
    const bool hold = !qEnvironmentVariableIsEmpty("ORVANE_PLAYER_HOLD_LOAD");
    QObject::connect(
        poll, &QTimer::timeout, poll, [&window, last = QString(), hold, held = false]() mutable {
            auto* bar = window.findChild<QProgressBar*>("loadProgress");
            const bool shown = bar && bar->isVisible();
            const QString now = shown ? bar->text() : QString();
            if (now == last) return;
            const qint64 pid = QCoreApplication::applicationPid();
            if (shown) {
                LogHost(
                    {{"load", "progress"}, {"value", bar->value()}, {"text", now}, {"pid", pid}});
            } else {
                LogHost({{"load", "hidden"}});
            }
            last = now;
            if (!shown || !hold || held) return;
            held = true;
            LogHost({{"load", "held"}, {"pid", pid}});
            // The load is below on the stack: its events, the close among them, run here as
            // they would in its own turns.
            while (window.isVisible())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        });
    poll->start();
}
#endif

}  // namespace

}  // namespace orvane::player

int main(int argc, char** argv) {
    orvane::player::StartLogClock();
    // Blocks of a megabyte and more come from the system and go back to it when freed: a long
    // lesson's texts are read once into large buffers and dropped, and glibc's moving threshold
    // would keep that room in the heap for good (a 100k-sentence lesson: 60 MiB more at the peak).
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    const bool debug = !qEnvironmentVariableIsEmpty("ORVANE_DEBUG");
    if (!debug) {
        qInstallMessageHandler(orvane::player::QuietMessages);
        // GStreamer writes its own warnings to the console unless told otherwise.
        if (qEnvironmentVariableIsEmpty("GST_DEBUG")) qputenv("GST_DEBUG", "0");
    }
    // The environment is written only here, before any thread exists: the tool library's
    // loading thread and libmpv's read it (getenv) while the window is made, and a write then
    // (the Qt controls used to choose their media back end as the view was made) crashed them.
    orvane::SelectMediaBackend();
    orvane::player::Translations translations;
    // A text of main() in the learner's language (the application, which would translate
    // through tr(), does not exist yet).
    auto text = [&translations](const char* source) { return translations.Text("Main", source); };
    auto fail = [](const QString& message) {
        std::fprintf(stderr, "orvane-player: %s\n", message.toLocal8Bit().constData());
        return 2;
    };

    // The command line and the course are read before any window exists, so that --help,
    // --version and a course that cannot be opened answer on a machine without a display too.
    QCommandLineParser parser;
    parser.setApplicationDescription(text(
        QT_TRANSLATE_NOOP("Main", "Plays the lessons of a course with the Orvane lesson tool.")));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    QCommandLineOption courseOption(
        "course",
        text(QT_TRANSLATE_NOOP("Main", "The course folder (default: the sample course).")), "DIR");
    QCommandLineOption lessonOption(
        "lesson",
        text(QT_TRANSLATE_NOOP(
            "Main",
            "The lesson to open first (its file name, with or without .txt, or its title).")),
        "NAME");
    QCommandLineOption toolOption(
        "tool", text(QT_TRANSLATE_NOOP("Main", "The lesson tool's library (for developers).")),
        "FILE");
    QCommandLineOption authorOption(
        "author", text(QT_TRANSLATE_NOOP("Main",
                                         "The author's view beside the lesson: what is "
                                         "wrong with it, and its sentences' times.")));
    parser.addOptions({courseOption, lessonOption, toolOption, authorOption});
    parser.addPositionalArgument(
        "course", text(QT_TRANSLATE_NOOP("Main", "The course folder, as --course.")), "[COURSE]");
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    if (!parser.parse(arguments))
        return fail(text(QT_TRANSLATE_NOOP("Main", "%1 (see --help)")).arg(parser.errorText()));
    if (parser.isSet(helpOption)) {
        std::fputs(parser.helpText()
                       .replace("<executable_name>", "orvane-player")
                       .toLocal8Bit()
                       .constData(),
                   stdout);
        return 0;
    }
    if (parser.isSet(versionOption)) {
        std::printf("orvane-player %s\n", ORVANE_VERSION);
        return 0;
    }
    if (parser.positionalArguments().size() > 1)
        return fail(text(QT_TRANSLATE_NOOP("Main", "give one course folder only (see --help)")));

    QString folder = parser.value(courseOption);
    if (folder.isEmpty() && !parser.positionalArguments().isEmpty())
        folder = parser.positionalArguments().first();
    const QString programFolder = orvane::player::ProgramFolder(argv[0]);
    std::string folderBytes = orvane::player::RawArgument(argc, argv, folder);
    if (folder.isEmpty()) {
        folder = orvane::player::BesideProgram(programFolder, ORVANE_SAMPLE_FROM_PROGRAM);
        folderBytes = QFile::encodeName(folder).toStdString();
    }
    QString error;
    auto course = orvane::player::OpenCourse(folderBytes, error);
    if (!course)
        return fail(
            text(QT_TRANSLATE_NOOP("Main", "cannot open the course %1: %2")).arg(folder, error));
    if (course->lessons.empty())
        return fail(text(QT_TRANSLATE_NOOP("Main", "the course %1 has no lessons")).arg(folder));
    int first = 0;
    if (parser.isSet(lessonOption)) {
        first = orvane::player::PlayerWindow::LessonIndex(*course, parser.value(lessonOption));
        if (first < 0)
            return fail(text(QT_TRANSLATE_NOOP("Main", "the course has no lesson \"%1\""))
                            .arg(parser.value(lessonOption)));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return fail(text(QT_TRANSLATE_NOOP(
            "Main", "there is no display to show the lesson on (DISPLAY is not set)")));

    // The tool library loads, and starts loading what the first lesson needs, while the
    // application and the window are made.
    const QString toolFolder =
        orvane::player::BesideProgram(programFolder, ORVANE_TOOL_FROM_PROGRAM);
    orvane::player::SetVoiceReadingModule(toolFolder + "/liborvane_voice_reading.so");
    QString toolPath = parser.value(toolOption);
    if (toolPath.isEmpty()) toolPath = toolFolder + "/liborvane_tool_qt.so";
    std::string loadError;
    auto loading = std::async(std::launch::async, [path = toolPath.toStdString(), &loadError] {
        return orvane::ToolLibrary::Open(path, loadError);
    });

    QApplication app(argc, argv);
    translations.Install();
    QApplication::setApplicationName("orvane-player");
    QApplication::setOrganizationName("Orvane");
    QApplication::setApplicationVersion(ORVANE_VERSION);
    // The desktop entry's name: the desktop shows its icon and name for the window.
    QApplication::setDesktopFileName("org.orvane.Player");
    QApplication::setWindowIcon(QIcon::fromTheme("org.orvane.Player"));
    if (!debug) {
        const QString logFolder = orvane::player::StateFolder();
        if (!logFolder.isEmpty()) orvane::player::MessageLogPath() = logFolder + "/player.log";
    }

    auto library = loading.get();
    if (!library)
        return fail(text(QT_TRANSLATE_NOOP("Main", "cannot load the lesson tool %1: %2"))
                        .arg(toolPath, QString::fromStdString(loadError)));

    // Recordings that a killed run left behind are removed before a lesson can record anew.
    const auto claim = orvane::player::ClaimTempFolder();
    orvane::player::PlayerWindow window(std::move(library), std::move(*course));
    // A second signal while the lesson winds down ends the player at once.
    int received = 0;
    orvane::player::HandleTerminationSignals([&window, &received] {
        if (++received > 1) std::_Exit(128 + SIGTERM);
        window.close();
    });
    if (parser.isSet(authorOption)) window.ShowAuthorView(programFolder + "/orvane-check");
    window.show();
#if ORVANE_AUTOMATION
    const QString firstFrameFile = qEnvironmentVariable("ORVANE_PLAYER_FIRST_FRAME");
    if (!firstFrameFile.isEmpty()) orvane::player::WatchFirstFrame(window, firstFrameFile);
    if (!qEnvironmentVariableIsEmpty("ORVANE_PLAYER_LOG"))
        orvane::player::WatchLoadProgress(window);
#endif
    // Without --lesson the learner goes back to the lesson they last had open.
    if (!parser.isSet(lessonOption) && window.LastLessonIndex() >= 0)
        first = window.LastLessonIndex();
    // The first lesson opens inside the event loop: its load runs events, and a close during it
    // (the last window closed) then ends the loop as any close does.
    QTimer::singleShot(0, &window, [&window, first] {
        window.OpenLesson(first);
#if ORVANE_AUTOMATION
        // Test automation only (see Automation.h).
        const QString script = qEnvironmentVariable("ORVANE_PLAYER_SCRIPT");
        if (!script.isEmpty() && window.isVisible()) {
            auto* runner = new orvane::player::ScriptRunner(window, script);
            QTimer::singleShot(0, runner, &orvane::player::ScriptRunner::Start);
        }
#endif
    });
    return app.exec();
}
