#include "ToolLibrary.h"

#include <dlfcn.h>

#include "LibraryPreload.h"
#include "tool/Plugin.h"

namespace orvane {

struct ToolLibrary::Handle {
    void* library = nullptr;
    decltype(&orvane_create_component) create = nullptr;
    decltype(&orvane_release_component) release = nullptr;
    ~Handle() {
        if (library) ::dlclose(library);
    }
};

ToolLibrary::~ToolLibrary() = default;

std::unique_ptr<ToolLibrary> ToolLibrary::Open(const std::string& path, std::string& error) {
    error.clear();
    auto handle = std::make_shared<Handle>();
    ::dlerror();
    // RTLD_NODELETE: errors thrown by a component, and anything else whose code lives in the
    // library, may outlive the last component; the code must stay mapped for them.
    // Its libraries one at a time (LibraryPreload.h): a host may load it on a thread of its own
    // while its user-interface thread loads Qt's plugins.
    handle->library = PreloadLibrary(path, RTLD_NODELETE);
    if (!handle->library) {
        const char* why = ::dlerror();
        error = "Cannot load the tool library " + path + ": " + (why ? why : "unknown error");
        return nullptr;
    }
    auto find = [&](const char* name) -> void* {
        ::dlerror();
        void* symbol = ::dlsym(handle->library, name);
        if (!symbol && error.empty())
            error = "The file " + path + " is not a tool library: it has no " + name;
        return symbol;
    };
    auto version = reinterpret_cast<decltype(&orvane_abi_version)>(find("orvane_abi_version"));
    handle->create =
        reinterpret_cast<decltype(&orvane_create_component)>(find("orvane_create_component"));
    handle->release =
        reinterpret_cast<decltype(&orvane_release_component)>(find("orvane_release_component"));
    if (!error.empty()) return nullptr;
    int abi = version();
    if (abi != ORVANE_PLUGIN_ABI_VERSION) {
        error = "The tool library " + path + " has ABI version " + std::to_string(abi) +
                "; this host needs version " + std::to_string(ORVANE_PLUGIN_ABI_VERSION);
        return nullptr;
    }
    // The library may start loading what its components need meanwhile.
    if (auto prepare =
            reinterpret_cast<decltype(&orvane_prepare)>(::dlsym(handle->library, "orvane_prepare")))
        prepare();
    std::unique_ptr<ToolLibrary> library(new ToolLibrary());
    library->handle_ = std::move(handle);
    library->path_ = path;
    library->abiVersion_ = abi;
    return library;
}

std::shared_ptr<IToolTalk> ToolLibrary::Create(const std::string& className) {
    IToolTalk* component = handle_->create(className.c_str());
    if (!component) return nullptr;
    std::shared_ptr<Handle> keep = handle_;
    return std::shared_ptr<IToolTalk>(component, [keep](IToolTalk* c) { keep->release(c); });
}

}  // namespace orvane
