#include "HelpWindow.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace orvane::player {

HelpWindow::HelpWindow(QWidget* parent) : QTextBrowser(parent) {
    setWindowFlag(Qt::Window);
    setOpenExternalLinks(false);
    setOpenLinks(true);
    resize(520, 600);
}

void HelpWindow::ShowFile(const QString& title, const QString& path) {
    QFileInfo info(path);
    QString suffix = info.suffix().toLower();
    if (suffix == "htm" || suffix == "html" || suffix == "txt" || suffix == "md") {
        setSearchPaths({info.absolutePath()});
        setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
        setWindowTitle(title);
        show();
        raise();
        activateWindow();
    } else {
        QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
    }
}

}  // namespace orvane::player
