#include "HelpWindow.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QUrl>
#include <algorithm>
#include <fstream>
#include <iterator>

namespace orvane::player {

HelpWindow::HelpWindow(QWidget* parent) : QTextBrowser(parent) {
    setWindowFlag(Qt::Window);
    setOpenExternalLinks(false);
    setOpenLinks(true);
    resize(520, 600);
}

void HelpWindow::PlaceBesideParent() {
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    QScreen* screen = owner ? owner->screen() : nullptr;
    if (!owner || !screen) return;
    const QRect room = screen->availableGeometry();
    const QRect main = owner->frameGeometry();
    const int width = std::min(520, room.width());
    const int height = std::min(std::max(400, main.height()), room.height());
    int left = main.right() + 1;
    if (left + width > room.right() + 1) left = main.left() - width;
    if (left < room.left()) left = room.right() + 1 - width;  // no room on either side
    const int top = std::clamp(main.top(), room.top(), room.bottom() + 1 - height);
    setGeometry(left, top, width, height);
}

void HelpWindow::ShowFile(const QString& title, const std::string& path, bool activate) {
    // path is bytes; a QString holds it only when they are UTF-8.
    const QString name = QFile::decodeName(QByteArray::fromStdString(path));
    const bool named = QFile::encodeName(name).toStdString() == path;
    QFileInfo info(name);
    QString suffix = info.suffix().toLower();
    if (suffix == "htm" || suffix == "html" || suffix == "txt" || suffix == "md") {
        if (named) {
            setSearchPaths({info.absolutePath()});
            setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
        } else {
            // Read by its bytes: the page shows, though what it links to beside it cannot.
            std::ifstream in(path, std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), {}};
            const QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
            if (suffix == "txt" || suffix == "md")
                setPlainText(text);
            else
                setHtml(text);
        }
        setWindowTitle(title);
        if (!placed_) {
            PlaceBesideParent();
            placed_ = true;
        }
        setAttribute(Qt::WA_ShowWithoutActivating, !activate);
        show();
        if (activate) {
            raise();
            activateWindow();
        }
    } else {
        QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
    }
}

}  // namespace orvane::player
