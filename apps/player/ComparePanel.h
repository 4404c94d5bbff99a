// The compare view beside the lesson: the model and the learner's take of the turn being
// compared, drawn on one time axis (VoiceDrawing) with their figures, and the turn's kept takes,
// of which the learner can mark one as the best or delete one.
//
// It follows the tool's compare sequence (PlayerManager::compareStep): at the sequence's first
// part it shows itself, reads the model (the clip's range, decoded, or the slow-speech file) and
// the take, and analyses them off the user-interface thread; while a part plays it marks the
// moment being played, counted from the step's start. It never calls the tool.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "PlayerManager.h"

class QDockWidget;
class QLabel;
class QMainWindow;
class QMenu;
class QPushButton;
class QTreeWidget;

namespace orvane {
struct ClipSound;
}

namespace orvane::player {

class VoiceDrawing;
struct ComparedVoices;

class ComparePanel : public QWidget {
    Q_OBJECT
  public:
    // Makes the panel in a dock on the right of `window` (object name "compare", hidden until
    // the first compare) and puts the dock's toggle into `menu`.
    static ComparePanel* AddTo(QMainWindow* window, QMenu* menu);

    // The lesson's manager, whose steps and takes it follows; null when the lesson closed
    // (the view is emptied).
    void SetManager(PlayerManager* manager);
    // For the player's automation: {"shown", "step", "turn", "analysed", "aligned"
    // ("warp"|"shift"|""), "takes" (file names, newest first, "best.wav" last), "selected",
    // "modelSeconds", "takeSeconds" (the lengths of the two sounds drawn; 0: none),
    // "figures" (the text shown), "message"}.
    QJsonObject Dump() const;

  private:
    explicit ComparePanel(QDockWidget* dock);
    void OnStep(const QString& step, int turn, const QByteArray& clip, double modelStart,
                double modelEnd, const QByteArray& slowFile, const QByteArray& take);
    // Shows the panel's dock, the window grown by it.
    void ShowBeside();
    // Lists the turn's takes, selecting the one with this path when it is there.
    void ListTakes(const QByteArray& select = {});
    // Analyses the model against the take in this file, off this thread.
    void Analyse(const QByteArray& takeFile);
    void Analysed(unsigned generation, std::shared_ptr<const ComparedVoices> voices,
                  std::shared_ptr<const ClipSound> clip, const QByteArray& clipPath,
                  const QString& error);
    void ShowFigures();
    void Tick();
    QByteArray SelectedTake() const;
    void MarkBest();
    void DeleteTake();
    void Clear();

    QDockWidget* dock_;
    QPointer<PlayerManager> manager_;
    VoiceDrawing* drawing_;
    QLabel* title_;
    QLabel* figures_;
    QLabel* message_;
    QTreeWidget* takes_;
    QPushButton* best_;
    QPushButton* delete_;

    // The model of the turn compared: the clip's range, or the slow-speech file.
    int turn_ = -1;
    QByteArray clip_, slowFile_;
    double modelStart_ = 0, modelEnd_ = 0;
    QByteArray shownTake_;  // the take file drawn (or being analysed)
    unsigned generation_ = 0;
    bool analysing_ = false;
    std::shared_ptr<const ComparedVoices> voices_;
    // The last clip decoded, kept while its lesson is open: the next compare reads it at once.
    std::shared_ptr<const ClipSound> clipSound_;
    QByteArray clipSoundPath_;

    QString step_ = "off";
    QElapsedTimer played_;
    QTimer tick_;
};

}  // namespace orvane::player
