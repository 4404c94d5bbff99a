// The tool as a loadable component: the C entry points of a tool library (one library per
// control set). A host opens the library, checks orvane_abi_version() against
// ORVANE_PLUGIN_ABI_VERSION, creates components by class name and releases each through the
// same library. Everything but opening the library and orvane_prepare happens on the host's
// user-interface thread.
//
// A component lives from orvane_create_component until orvane_release_component; the host
// must release every component before closing the library. Across the boundary only
// IToolTalk, the host objects handed to it (HostObject and the ToolManager family) and
// ToolError travel, so host and library must be built with the same compiler and standard
// library; the ABI version changes whenever those interfaces change.
#pragma once

#include "host/IToolTalk.h"

#define ORVANE_PLUGIN_ABI_VERSION 1
#define ORVANE_PLUGIN_EXPORT __attribute__((visibility("default")))

namespace orvane {

// The one class a tool library makes.
inline constexpr const char* kComponentClassName = "Orvane.COrvane";

}  // namespace orvane

extern "C" {

// The ABI version the library was built with (ORVANE_PLUGIN_ABI_VERSION).
ORVANE_PLUGIN_EXPORT int orvane_abi_version(void);

// A new component of the class (kComponentClassName), or null for a null or unknown class
// name or when the component cannot be made. Never throws.
ORVANE_PLUGIN_EXPORT orvane::IToolTalk* orvane_create_component(const char* className);

// Releases a component made by this library (null is ignored). Never throws.
ORVANE_PLUGIN_EXPORT void orvane_release_component(orvane::IToolTalk* component);

// Optional: a library may define it, a host calls it (from any thread) once the library is
// open. It starts loading, on threads of the library's own, what its components will need,
// so that the first lesson opens sooner; it returns at once and never throws.
ORVANE_PLUGIN_EXPORT void orvane_prepare(void);

}  // extern "C"
