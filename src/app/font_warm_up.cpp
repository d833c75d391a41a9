#include "app/font_warm_up.h"

#include <dlfcn.h>

#include <system_error>

namespace svyatolist {

namespace {

void ReadFontConfiguration() {
    // The library stays loaded: the window's Qt links it and uses the configuration read here.
    void* library = ::dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_GLOBAL);
    if (library == nullptr) return;
    using InitFunction = int (*)();
    if (auto init = reinterpret_cast<InitFunction>(::dlsym(library, "FcInit"))) init();
}

}  // namespace

FontConfigWarmUp::FontConfigWarmUp() {
    try {
        thread_ = std::thread(ReadFontConfiguration);
    } catch (const std::system_error&) {
        // No thread: the window reads the configuration itself when it first needs it.
    }
}

}  // namespace svyatolist
