/*
 * Lets the learner choose other keys for the lesson's shortcuts, and stores and publishes the
 * result. The dialog edits its own copy of the key map, held as portable key text with an empty
 * text for an action turned off; the row buttons write into that copy and Show redraws a row from
 * it. Clashes are looked for only when OK is pressed. The static functions need no dialog: Saved
 * reads the config file, Save writes it and Apply sets the application's property. The dialog
 * calls none of these three, so its caller passes the keys in and takes them from Keys()
 * afterwards.
 */
#include "KeysDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>
#include <QVariantMap>

#include "LearnerFiles.h"

namespace orvane::player {
namespace {

// What each key does, in the learner's language (the table's English for an action added
// later without a text here).
QString What(const LearnerKeyAction& action) {
    // The texts are only marked for the translators here and translated at the lookup below, so
    // the table can be built once and still follow a later change of language.
    static const std::map<std::string, const char*> texts = {
        {"play", QT_TRANSLATE_NOOP("orvane::player::KeysDialog", "Play / Stop")},
        {"back", QT_TRANSLATE_NOOP("orvane::player::KeysDialog",
                                   "Back one turn; in See All, the previous page")},
        {"forward", QT_TRANSLATE_NOOP("orvane::player::KeysDialog",
                                      "Forward one turn; in See All, the next page")},
        {"seeAll",
         QT_TRANSLATE_NOOP("orvane::player::KeysDialog", "See All, and back to the lesson")},
        {"slowAudio", QT_TRANSLATE_NOOP("orvane::player::KeysDialog", "Slow audio")},
        {"normalAudio", QT_TRANSLATE_NOOP("orvane::player::KeysDialog", "Normal audio")},
        {"recordMode", QT_TRANSLATE_NOOP("orvane::player::KeysDialog", "Record mode on or off")},
        {"microphone", QT_TRANSLATE_NOOP("orvane::player::KeysDialog", "Microphone on or off")},
        {"slower",
         QT_TRANSLATE_NOOP("orvane::player::KeysDialog", "Slower speech from the next play")},
        {"faster",
         QT_TRANSLATE_NOOP("orvane::player::KeysDialog", "Faster speech from the next play")},
        {"replay", QT_TRANSLATE_NOOP("orvane::player::KeysDialog", "This turn again")},
        {"loop", QT_TRANSLATE_NOOP("orvane::player::KeysDialog", "Loop this turn; again to end")},
        {"shadow", QT_TRANSLATE_NOOP("orvane::player::KeysDialog",
                                     "Shadowing: a pause to repeat after each turn")},
        {"compare", QT_TRANSLATE_NOOP("orvane::player::KeysDialog",
                                      "Compare: this turn, your recording, this turn again")},
        {"fullScreen",
         QT_TRANSLATE_NOOP("orvane::player::KeysDialog", "The clip full screen, and back")},
    };
    auto it = texts.find(action.id);
    return it == texts.end()
               ? QString::fromLatin1(action.what)
               : QCoreApplication::translate("orvane::player::KeysDialog", it->second);
}

// Keys the player keeps for itself: moving the focus, closing and confirming boxes, its menus.
bool PlayersOwn(const QKeySequence& key) {
    // An action turned off has an empty sequence: it is never a reserved key, and key[0] below
    // needs at least one entry.
    if (key.isEmpty()) return false;
    const QKeyCombination k = key[0];
    // Compared without modifiers, so Ctrl+Tab and Shift+F1 are refused just as Tab and F1 are.
    for (Qt::Key own :
         {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_F1})
        if (k.key() == own) return true;
    // The menus' keys are compared with their modifiers: Ctrl+K is refused, K alone is not. What
    // Quit and HelpContents stand for depends on the platform, so Qt is asked.
    for (const QKeySequence& menu :
         {QKeySequence(QKeySequence::Quit), QKeySequence(QKeySequence::HelpContents),
          QKeySequence(Qt::CTRL | Qt::Key_K)})
        if (key.matches(menu) == QKeySequence::ExactMatch) return true;
    return false;
}

// Null when there is no config folder, which callers must test for. Changes are written to the
// file at the latest when the returned object is destroyed.
std::unique_ptr<QSettings> Conf() {
    const QString folder = ConfigFolder();
    if (folder.isEmpty()) return nullptr;
    return std::make_unique<QSettings>(folder + "/player.conf", QSettings::IniFormat);
}

// A button that takes the next key pressed while it listens.
class KeyButton : public QPushButton {
  public:
    using QPushButton::QPushButton;
    // Called when listening ends, with the new key, or with an empty sequence when the old one
    // stays. It must be set before listening starts, since calling an empty std::function throws.
    std::function<void(const QKeySequence&)> onKey;
    bool listening = false;

  protected:
    // Keys are caught here and not in keyPressEvent, because QWidget::event uses Tab and Backtab
    // to move the focus before that handler would see them.
    bool event(QEvent* e) override {
        // While listening every key is the learner's choice, Tab included.
        if (listening && (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress)) {
            auto* key = static_cast<QKeyEvent*>(e);
            e->accept();
            // Accepting the override makes Qt deliver the key as a KeyPress instead of firing a
            // shortcut that has it; only that second event makes the choice.
            if (e->type() == QEvent::ShortcutOverride) return true;
            const int code = key->key();
            if (code == Qt::Key_Shift || code == Qt::Key_Control || code == Qt::Key_Alt ||
                code == Qt::Key_Meta || code == Qt::Key_AltGr || code == 0 ||
                code == Qt::Key_unknown)
                return true;  // a modifier alone: wait for the key
            // Cleared before onKey runs, so that a later loss of focus does not report a second,
            // empty choice.
            listening = false;
            // Keeps only the modifiers a shortcut is written with. Shift and then P arrives as
            // Key_Shift, which is passed over above, and then as Key_P with Shift held, giving
            // Shift+P; the keypad's flag is dropped, so its 5 equals the other 5.
            const Qt::KeyboardModifiers mods =
                key->modifiers() &
                (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
            // Escape becomes the empty sequence, which the callback takes as "keep the old key"
            // and not as "off".
            onKey(code == Qt::Key_Escape ? QKeySequence()
                                         : QKeySequence(QKeyCombination(mods, Qt::Key(code))));
            return true;
        }
        return QPushButton::event(e);
    }
    void focusOutEvent(QFocusEvent* e) override {
        if (listening) {
            // Without this a button left in the middle of a choice would go on showing its prompt
            // and take the next key pressed when the focus returns.
            listening = false;
            onKey(QKeySequence());  // nothing chosen: the key stays
        }
        QPushButton::focusOutEvent(e);
    }
};

}  // namespace

// Builds one row for each action, in the order of LearnerKeyActions. The keys are copied, so
// Cancel leaves the caller's map as it was.
KeysDialog::KeysDialog(const KeyMap& keys, QWidget* parent) : QDialog(parent), keys_(keys) {
    setWindowTitle(tr("Change the keys"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        tr("Press a key's button, then the new key (Escape keeps the old one); Off turns the "
           "key off."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    int row = 0;
    for (const LearnerKeyAction& action : LearnerKeyActions()) {
        const std::string id = action.id;
        auto* label = new QLabel(What(action), this);
        auto* button = new KeyButton(this);
        button->setObjectName(QString("key-") + action.id);
        button->setAccessibleDescription(What(action));
        label->setBuddy(button);
        auto* off = new QPushButton(tr("Off"), this);
        off->setObjectName(QString("off-") + action.id);
        off->setAccessibleName(tr("Turn off the key for: %1").arg(What(action)));
        // Buttons in a dialog are auto-default unless told otherwise; Return would then press the
        // focused row button instead of OK.
        off->setAutoDefault(false);
        button->setAutoDefault(false);
        grid->addWidget(label, row, 0);
        grid->addWidget(button, row, 1);
        grid->addWidget(off, row, 2);
        ++row;
        // Entered before Show(id) is called below, whose at() throws for an id without a button.
        buttons_[id] = button;
        connect(button, &QPushButton::clicked, this, [this, button] {
            button->listening = true;
            button->setText(tr("Press a key…"));
        });
        // An empty sequence changes nothing in keys_, and Show then puts the old key back in place
        // of the prompt. A new key is stored even when another row has it, so two actions can swap
        // keys one after the other; accept checks the final state.
        button->onKey = [this, id](const QKeySequence& key) {
            if (!key.isEmpty()) keys_[id] = key.toString(QKeySequence::PortableText).toStdString();
            Show(id);
        };
        connect(off, &QPushButton::clicked, this, [this, id] {
            // The entry stays in the map with an empty text, which Shown turns into "off".
            keys_[id].clear();
            Show(id);
        });
        Show(id);
    }
    problem_ = new QLabel(this);
    problem_->setObjectName("problem");
    problem_->setWordWrap(true);
    layout->addWidget(problem_);
    auto* box = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults, this);
    box->button(QDialogButtonBox::Ok)->setObjectName("ok");
    box->button(QDialogButtonBox::Cancel)->setObjectName("cancel");
    box->button(QDialogButtonBox::RestoreDefaults)->setObjectName("defaults");
    connect(box, &QDialogButtonBox::accepted, this, &KeysDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &KeysDialog::reject);
    // The box emits neither accepted nor rejected for this button, so it needs its own connection.
    // Only the dialog's copy is reset, and Cancel still undoes it.
    connect(box->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this, [this] {
        keys_ = EffectiveKeys({});
        for (const auto& [id, button] : buttons_) Show(id);
    });
    layout->addWidget(box);
    // buttons_ is sorted by id and not by row, so the first row's button is found through the
    // action list.
    if (!buttons_.empty()) buttons_.at(LearnerKeyActions().front().id)->setFocus();
}

void KeysDialog::Show(const std::string& id) {
    QPushButton* button = buttons_.at(id);
    button->setText(Shown(keys_[id]));
    // A screen reader reads the accessible name in place of the button's text, so the name has to
    // carry the key as well.
    button->setAccessibleName(tr("Key: %1").arg(Shown(keys_[id])));
}

// Keys are stored as portable text, which is the same in every language and system; the native
// form is for display only and must not be written back to the map.
QString KeysDialog::Shown(const std::string& key) {
    if (key.empty()) return tr("off");
    return QKeySequence::fromString(QString::fromStdString(key), QKeySequence::PortableText)
        .toString(QKeySequence::NativeText);
}

// Checks the actions in row order and stops at the first problem: the reason is shown, that row's
// button gets the focus and the dialog stays open, because QDialog::accept is reached only when
// every key has passed.
void KeysDialog::accept() {
    for (const LearnerKeyAction& action : LearnerKeyActions()) {
        const std::string& key = keys_[action.id];
        const QKeySequence sequence =
            QKeySequence::fromString(QString::fromStdString(key), QKeySequence::PortableText);
        QString why;
        if (PlayersOwn(sequence)) {
            why = tr("%1 is the player's own key: choose another for \"%2\".")
                      .arg(Shown(key), What(action));
        } else if (const std::string other = KeyTakenBy(keys_, action.id, key); !other.empty()) {
            why = tr("%1 is the key of both \"%2\" and \"%3\": change one of them.")
                      .arg(Shown(key), What(action), What(*FindLearnerKeyAction(other)));
        }
        if (!why.isEmpty()) {
            problem_->setText(why);
            buttons_.at(action.id)->setFocus();
            return;
        }
    }
    QDialog::accept();
}

// Without a config folder the choices stay empty, and the result is the same map that the defaults
// button gives.
KeyMap KeysDialog::Saved() {
    KeyMap chosen;
    if (auto conf = Conf()) {
        conf->beginGroup("shortcuts");
        for (const QString& id : conf->childKeys())
            chosen[id.toStdString()] = conf->value(id).toString().toStdString();
    }
    return EffectiveKeys(chosen);
}

void KeysDialog::Save(const KeyMap& keys) {
    auto conf = Conf();
    if (!conf) return;
    // The old group goes first, or an action missing from the new set would keep its earlier line
    // and come back at the next Saved. It must precede beginGroup, since remove takes its name
    // relative to the open group.
    conf->remove("shortcuts");
    conf->beginGroup("shortcuts");
    for (const auto& [id, key] : ChangedKeys(keys))
        conf->setValue(QString::fromStdString(id), QString::fromStdString(key));
}

// Writes nothing to disk. Setting a dynamic property sends the application object a change event,
// through which others can follow the keys.
void KeysDialog::Apply(const KeyMap& keys) {
    QVariantMap property;
    for (const auto& [id, key] : keys)
        property.insert(QString::fromStdString(id), QString::fromStdString(key));
    qApp->setProperty("orvaneShortcuts", property);
}

}  // namespace orvane::player
