/*
 * Loads libmpv at run time and stands in for it at link time. Load opens the library and fills a
 * table of function pointers, and the mpv_* definitions at the end pass their arguments through
 * that table. LoadMpv runs Load once and reports its outcome, while StartLoadingMpv does the same
 * on a background thread, so that a later LoadMpv finds the work done or waits for it. The
 * forwarders do not check the table, so LoadMpv must have returned true before one is called.
 */
#include "MpvLibrary.h"

#include <dlfcn.h>
#include <mpv/client.h>
#include <mpv/render.h>

#include <mutex>
#include <thread>

#include "LibraryPreload.h"

namespace orvane {
namespace {

// clang-format off
#define ORVANE_MPV_FUNCTIONS(X) \
    X(mpv_command) \
    X(mpv_create) \
    X(mpv_free) \
    X(mpv_get_property) \
    X(mpv_get_property_string) \
    X(mpv_initialize) \
    X(mpv_observe_property) \
    X(mpv_render_context_create) \
    X(mpv_render_context_free) \
    X(mpv_render_context_render) \
    X(mpv_render_context_set_update_callback) \
    X(mpv_render_context_update) \
    X(mpv_set_option_string) \
    X(mpv_set_property) \
    X(mpv_set_property_string) \
    X(mpv_set_wakeup_callback) \
    X(mpv_terminate_destroy) \
    X(mpv_wait_event)
// clang-format on

struct Functions {
// Each field takes its type from the mpv header. The leading :: names the global function, not the
// field of the same name being declared.
#define ORVANE_MPV_FIELD(name) decltype(&::name) name = nullptr;
    ORVANE_MPV_FUNCTIONS(ORVANE_MPV_FIELD)
#undef ORVANE_MPV_FIELD
};

// Load writes these three inside call_once; whoever returns from LoadMpv therefore sees them
// finished.
Functions loaded;
bool ok = false;
std::string problem;

// The major version is in the upper 16 bits of the API version: 0x20003 >> 16 is 2, which gives
// "libmpv.so.2".
void Load() {
    // The library of the headers' major version: the functions' types are those of the headers.
    const std::string name = "libmpv.so." + std::to_string(MPV_CLIENT_API_VERSION >> 16);
    // Never unloaded: mpv's threads and callbacks may outlive any one player. Its libraries
    // come one at a time: a dlopen of them all would stall the view's thread meanwhile.
    void* library = PreloadLibrary(name, RTLD_NODELETE);
    if (!library) {
        const char* why = ::dlerror();
        problem = "cannot load " + name + ": " + (why ? why : "unknown error");
        return;
    }
    // Filled apart from loaded and copied over only when no function is missing, so the shared
    // table is either complete or all null.
    Functions found;
// Looks in the library's own handle, which finds libmpv's functions and not the forwarders of the
// same names below. problem keeps the first missing name only.
#define ORVANE_MPV_FIND(fn)                                              \
    found.fn = reinterpret_cast<decltype(&::fn)>(::dlsym(library, #fn)); \
    if (!found.fn && problem.empty()) problem = name + " has no function " #fn;
    ORVANE_MPV_FUNCTIONS(ORVANE_MPV_FIND)
#undef ORVANE_MPV_FIND
    if (!problem.empty()) return;
    loaded = found;
    ok = true;
}

}  // namespace

bool LoadMpv(std::string* why) {
    static std::once_flag once;
    std::call_once(once, Load);
    // On success this sets why to an empty string.
    if (why) *why = problem;
    return ok;
}

void StartLoadingMpv() {
    struct Loading {
        std::thread thread;
        // Destroying a std::thread that is still joinable ends the program through std::terminate,
        // so the static's destructor joins it at exit.
        ~Loading() {
            if (thread.joinable()) thread.join();
        }
    };
    static Loading loading;
    static std::once_flag once;
    // The result is dropped here, as ok and problem keep it for the next LoadMpv call.
    std::call_once(once, [] { loading.thread = std::thread([] { LoadMpv(); }); });
}

}  // namespace orvane

// The functions the clip players call, forwarded to the loaded library.
extern "C" {
using orvane::loaded;

// Like each forwarder below, this calls through a pointer that stays null until Load has
// succeeded.
int mpv_command(mpv_handle* ctx, const char** args) {
    return loaded.mpv_command(ctx, args);
}
mpv_handle* mpv_create(void) {
    return loaded.mpv_create();
}
void mpv_free(void* data) {
    loaded.mpv_free(data);
}
int mpv_get_property(mpv_handle* ctx, const char* name, mpv_format format, void* data) {
    return loaded.mpv_get_property(ctx, name, format, data);
}
// The string belongs to mpv's allocator: the caller gives it back with mpv_free, which goes to the
// same library.
char* mpv_get_property_string(mpv_handle* ctx, const char* name) {
    return loaded.mpv_get_property_string(ctx, name);
}
int mpv_initialize(mpv_handle* ctx) {
    return loaded.mpv_initialize(ctx);
}
int mpv_observe_property(mpv_handle* mpv, uint64_t userdata, const char* name, mpv_format format) {
    return loaded.mpv_observe_property(mpv, userdata, name, format);
}
int mpv_render_context_create(mpv_render_context** res, mpv_handle* mpv, mpv_render_param* params) {
    return loaded.mpv_render_context_create(res, mpv, params);
}
void mpv_render_context_free(mpv_render_context* ctx) {
    loaded.mpv_render_context_free(ctx);
}
int mpv_render_context_render(mpv_render_context* ctx, mpv_render_param* params) {
    return loaded.mpv_render_context_render(ctx, params);
}
void mpv_render_context_set_update_callback(mpv_render_context* ctx, mpv_render_update_fn callback,
                                            void* data) {
    loaded.mpv_render_context_set_update_callback(ctx, callback, data);
}
uint64_t mpv_render_context_update(mpv_render_context* ctx) {
    return loaded.mpv_render_context_update(ctx);
}
int mpv_set_option_string(mpv_handle* ctx, const char* name, const char* data) {
    return loaded.mpv_set_option_string(ctx, name, data);
}
int mpv_set_property(mpv_handle* ctx, const char* name, mpv_format format, void* data) {
    return loaded.mpv_set_property(ctx, name, format, data);
}
int mpv_set_property_string(mpv_handle* ctx, const char* name, const char* data) {
    return loaded.mpv_set_property_string(ctx, name, data);
}
void mpv_set_wakeup_callback(mpv_handle* ctx, void (*cb)(void* d), void* d) {
    loaded.mpv_set_wakeup_callback(ctx, cb, d);
}
void mpv_terminate_destroy(mpv_handle* ctx) {
    loaded.mpv_terminate_destroy(ctx);
}
mpv_event* mpv_wait_event(mpv_handle* ctx, double timeout) {
    return loaded.mpv_wait_event(ctx, timeout);
}
}
