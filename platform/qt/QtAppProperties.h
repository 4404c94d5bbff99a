// Properties of the application object through which a host tells the Qt controls the
// learner's choices (the volume, the shortcut keys): a watch on their changes.
#pragma once

#include <functional>
#include <initializer_list>

class QObject;

namespace orvane {

// Calls onChange whenever one of the named dynamic properties of the application changes,
// until owner goes. Nothing without an application object.
void WatchAppProperties(QObject* owner, std::initializer_list<const char*> names,
                        std::function<void()> onChange);

}  // namespace orvane
