#include "HelpWindow.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QUrl>
#include <algorithm>
#include <fstream>
#include <iterator>

#include "util/SideBySide.h"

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
    const QRect frame = owner->frameGeometry();
    auto box = [](const QRect& r) { return orvane::Box{r.x(), r.y(), r.width(), r.height()}; };
    const SideBySide placed =
        PlaceBeside(box(frame), box(room), 520, 360, owner->minimumSizeHint().width(), 400);
    if (placed.main != box(frame)) {
        // No room on either side: the main window makes room, the lesson view scales to it.
        if (owner->isMaximized() || owner->isFullScreen()) owner->showNormal();
        const QRect inner = owner->geometry();
        const QMargins edges(inner.left() - frame.left(), inner.top() - frame.top(),
                             frame.right() - inner.right(), frame.bottom() - inner.bottom());
        owner->setGeometry(QRect(placed.main.x, placed.main.y, placed.main.w, placed.main.h) -
                           edges);
    }
    // The frame's edges are the window system's; inside them the page.
    const QRect mine = frameGeometry(), inside = geometry();
    const QMargins edges =
        isVisible() ? QMargins(inside.left() - mine.left(), inside.top() - mine.top(),
                               mine.right() - inside.right(), mine.bottom() - inside.bottom())
                    : QMargins();
    setGeometry(QRect(placed.side.x, placed.side.y, placed.side.w, placed.side.h) - edges);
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
        // Placed the first time, and again whenever the main window has since come to lie
        // under it or it has left the screen.
        QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        const QRect room = screen() ? screen()->availableGeometry() : QRect();
        if (!placed_ || (owner && frameGeometry().intersects(owner->frameGeometry())) ||
            (!room.isEmpty() && !room.contains(frameGeometry()))) {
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
