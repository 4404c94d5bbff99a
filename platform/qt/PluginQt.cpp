// The tool library on the Qt controls: every component gets its own control set. The host must
// have made its QApplication first, and passes IToolTalk_Init the handle it set as the
// property "orvaneWindowHandle" on its window (that window's QMdiArea takes the view).
#include <QApplication>

#include "MpvLibrary.h"
#include "QtControlSet.h"
#include "tool/ComponentServer.h"

extern "C" {

int orvane_abi_version(void) {
    return ORVANE_PLUGIN_ABI_VERSION;
}

orvane::IToolTalk* orvane_create_component(const char* className) {
    // The Qt controls need the host's application object.
    if (!QApplication::instance()) return nullptr;
    return orvane::ComponentServer<orvane::QtControlSet>::Create(className);
}

void orvane_release_component(orvane::IToolTalk* component) {
    orvane::ComponentServer<orvane::QtControlSet>::Release(component);
}

void orvane_prepare(void) {
    // libmpv and its libraries take longest: the clip players wait for them.
    orvane::StartLoadingMpv();
}

}  // extern "C"
