// Loading a shared library with many dependencies without holding up the other threads.
//
// The dynamic loader holds one lock for the whole of a dlopen, and every other dlopen and every
// new thread (its thread-local storage) waits for it: one dlopen of a library that brings in
// ~90 others (libmpv: some 50 ms) stalls the user-interface thread as long. PreloadLibrary
// loads the dependencies one at a time, deepest first, so that another thread waits for one
// small library at most; the dlopen of the library itself then finds them loaded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// The names a 64-bit ELF shared object needs (DT_NEEDED, in order), read from its bytes;
// empty for anything that is not one, or is cut short or inconsistent.
std::vector<std::string> NeededLibraries(std::string_view elf);

// Loads the libraries that `name` (a file name the loader searches for, like "libmpv.so.2")
// needs, one dlopen each, deepest first, then `name` itself; each with RTLD_NOW | RTLD_LOCAL,
// as a dlopen of `name` would load them. The files are found in the loader's search folders
// (LD_LIBRARY_PATH and the system's); one not found, or that fails to load on its own, is
// left to the last dlopen, which loads the rest as usual. Returns that handle (kept open) or
// null as dlopen does.
void* PreloadLibrary(const std::string& name, int extraFlags = 0);

}  // namespace orvane
