// Not written yet: the load reads nothing.
#include "lesson/LessonLoader.h"

namespace orvane {

void LoadLessonScript(LessonContext&, const LessonScriptCollection&) {}

}  // namespace orvane
