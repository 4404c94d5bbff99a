// A window showing one of the course's help pages (HTML in a browser view).
#pragma once

#include <QTextBrowser>
#include <string>

namespace orvane::player {

class HelpWindow : public QTextBrowser {
    Q_OBJECT
  public:
    explicit HelpWindow(QWidget* parent = nullptr);
    // Shows the file: HTML and text here, anything else with the desktop's opener. The first
    // time, and whenever the main window has since come under it or it is off the screen, the
    // window is placed beside its parent's window, never over it and inside the screen: to
    // the right, else to the left (520 pixels wide, down to 360 where the room is less); with
    // room on neither side the main window is made narrower to leave room on its right
    // (util/SideBySide.h). activate: brings it to the front with the keyboard (the learner asked
    // for it); otherwise the keyboard stays with the lesson.
    void ShowFile(const QString& title, const std::string& path, bool activate);
    // Places the window beside its parent's window as the first ShowFile does (the parent's
    // window grew, say).
    void PlaceBesideParent();

  private:
    bool placed_ = false;
};

}  // namespace orvane::player
