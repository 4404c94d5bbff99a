// libmpv, loaded when the first clip player starts rather than with the tool library: its ~90
// libraries take some 50 ms to load, which the clip player's starting thread then spends while
// the view is set up (the view's thread would otherwise wait for them before anything is made).
//
// The mpv_* functions of <mpv/client.h> and <mpv/render.h> that the clip players call are
// defined in MpvLibrary.cpp and call into the loaded library; they may be called only after
// LoadMpv returned true.
#pragma once

#include <string>

namespace orvane {

// Loads libmpv (the major version of the headers built against) once, from any thread; a
// caller while another loads waits for that load. False, with the loader's message in why,
// when it cannot be loaded or lacks a function (every later call says the same).
bool LoadMpv(std::string* why = nullptr);

// Starts LoadMpv on a thread of its own and returns at once (a second call does nothing). The
// thread is joined when the program ends.
void StartLoadingMpv();

}  // namespace orvane
