#include "HelpWindow.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QScreen>
#include <QUrl>
#include <algorithm>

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

void HelpWindow::ShowFile(const QString& title, const QString& path, bool activate) {
    QFileInfo info(path);
    QString suffix = info.suffix().toLower();
    if (suffix == "htm" || suffix == "html" || suffix == "txt" || suffix == "md") {
        setSearchPaths({info.absolutePath()});
        setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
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
