// A window showing one of the course's help pages (HTML in a browser view).
#pragma once

#include <QTextBrowser>

namespace orvane::player {

class HelpWindow : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    // Shows the file: HTML and text here, anything else with the desktop's opener.
    void ShowFile(const QString& title, const QString& path);
};

}  // namespace orvane::player
