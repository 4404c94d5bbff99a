// orvane-player: the course player. Opens a course folder (the sample course when none is
// given), lists its lessons and runs the lesson tool, loaded as a component, in its window.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <cstdio>

#include "PlayerWindow.h"
#include "ToolLibrary.h"
#include "course/CourseFolder.h"

namespace orvane::player {

std::optional<CourseData> OpenCourse(const QString& folder, QString& error) {
    try {
        Course course = ReadCourse(folder.toStdString());
        CourseData data;
        data.folder = QString::fromStdString(course.root.string());
        for (const auto& [key, value] : course.settings)
            data.settings[QString::fromStdString(key).toUpper().toStdString()] = value;
        for (const auto& lesson : course.lessons)
            data.lessons.push_back({QString::fromStdString(lesson.name),
                                    QString::fromStdString(lesson.title),
                                    QString::fromStdString(lesson.script.string())});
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

bool ReadLessonLines(const QString& path, std::vector<std::string>& lines, QString& error) {
    try {
        CourseLesson lesson;
        lesson.script = path.toStdString();
        lines = ReadLessonScript(lesson);
        return true;
    } catch (const std::exception& e) {
        error = QString::fromStdString(e.what());
        return false;
    }
}

}  // namespace orvane::player

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("orvane-player");
    QApplication::setOrganizationName("Orvane");
    QApplication::setApplicationVersion(ORVANE_VERSION);

    QCommandLineParser parser;
    parser.setApplicationDescription("Plays the lessons of a course with the Orvane lesson tool.");
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption courseOption("course", "The course folder (default: the sample course).",
                                    "DIR");
    QCommandLineOption lessonOption("lesson", "The lesson to open first (its name or title).",
                                    "NAME");
    QCommandLineOption toolOption("tool", "The lesson tool's library (for developers).", "FILE");
    parser.addOptions({courseOption, lessonOption, toolOption});
    parser.addPositionalArgument("course", "The course folder, as --course.", "[COURSE]");
    parser.process(app);

    QString folder = parser.value(courseOption);
    if (folder.isEmpty() && !parser.positionalArguments().isEmpty())
        folder = parser.positionalArguments().first();
    if (folder.isEmpty()) folder = ORVANE_SAMPLE_COURSE;

    auto fail = [](const QString& message) {
        std::fprintf(stderr, "orvane-player: %s\n", message.toLocal8Bit().constData());
        return 2;
    };
    QString error;
    auto course = orvane::player::OpenCourse(folder, error);
    if (!course) return fail(QString("cannot open the course %1: %2").arg(folder, error));

    QString toolPath = parser.value(toolOption);
    if (toolPath.isEmpty()) {
        // Next to the program when installed, else where the build put it.
        QString beside = QCoreApplication::applicationDirPath() + "/../lib/liborvane_tool_qt.so";
        toolPath = QFileInfo::exists(beside) ? beside : QString(ORVANE_TOOL_LIBRARY);
    }
    std::string loadError;
    auto library = orvane::ToolLibrary::Open(toolPath.toStdString(), loadError);
    if (!library)
        return fail(QString("cannot load the lesson tool %1: %2")
                        .arg(toolPath, QString::fromStdString(loadError)));

    orvane::player::PlayerWindow window(std::move(library), std::move(*course));
    window.show();
    int first = 0;
    if (parser.isSet(lessonOption)) {
        first = window.LessonIndex(parser.value(lessonOption));
        if (first < 0) return fail(QString("the course has no lesson \"%1\"").arg(parser.value(lessonOption)));
    }
    window.OpenLesson(first);
    return app.exec();
}
