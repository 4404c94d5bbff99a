// Opens a tool library (the shared library of one control set) and makes components from it.
//
// Open loads the library with its symbols kept local (RTLD_LOCAL, so two tool libraries never
// mix) and never unloads its code (an error a component threw may outlive it), finds the three
// entry points of tool/Plugin.h and checks the ABI version; any failure gives null and a message in
// `error` naming the file. Components come back as shared pointers that release themselves through
// the library, and each keeps the library loaded until it is released, so the library object may go
// first. Open may run on any thread (it makes no component); it calls the library's
// orvane_prepare when there is one.
#pragma once

#include <memory>
#include <string>

#include "host/IToolTalk.h"

namespace orvane {

class ToolLibrary {
  public:
    ~ToolLibrary();
    ToolLibrary(const ToolLibrary&) = delete;
    ToolLibrary& operator=(const ToolLibrary&) = delete;

    static std::unique_ptr<ToolLibrary> Open(const std::string& path, std::string& error);

    // A new component of the class, or null when the library makes no such class.
    std::shared_ptr<IToolTalk> Create(const std::string& className);

    int AbiVersion() const { return abiVersion_; }
    const std::string& Path() const { return path_; }

  private:
    struct Handle;
    ToolLibrary() = default;
    std::shared_ptr<Handle> handle_;
    std::string path_;
    int abiVersion_ = 0;
};

}  // namespace orvane
