/*
 * Lets a caller hear of changes to chosen dynamic properties of the application object. Each call
 * to WatchAppProperties makes one event filter on the application; the owner holds it as its
 * child, so the watch ends when the owner is destroyed.
 */
#include "QtAppProperties.h"

#include <QByteArrayList>
#include <QCoreApplication>
#include <QEvent>

namespace orvane {
namespace {

class Watcher : public QObject {
  public:
    Watcher(QObject* owner, QByteArrayList names, std::function<void()> onChange)
        : QObject(owner), names_(std::move(names)), onChange_(std::move(onChange)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A filter on the application sees the events of other objects too, hence the test of the
        // receiver before the cast.
        if (watched == QCoreApplication::instance() &&
            event->type() == QEvent::DynamicPropertyChange &&
            names_.contains(static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName()))
            onChange_();
        return false;
    }

  private:
    QByteArrayList names_;
    std::function<void()> onChange_;
};

}  // namespace

void WatchAppProperties(QObject* owner, std::initializer_list<const char*> names,
                        std::function<void()> onChange) {
    if (!QCoreApplication::instance()) return;
    QByteArrayList list;
    for (const char* name : names) list.push_back(name);
    new Watcher(owner, std::move(list), std::move(onChange));
}

}  // namespace orvane
