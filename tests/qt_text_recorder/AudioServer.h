// The private sound server of the audio test program (AudioMain.cpp).
#pragma once

#include <string>

namespace orvane::test {

// Why the audio tests cannot run (empty when the server runs).
extern std::string g_audioMissing;
// The server's private runtime folder (XDG_RUNTIME_DIR).
extern std::string g_runtimeDir;

}  // namespace orvane::test
