#include "platform/desktop/DriverPreload.h"

#include <dlfcn.h>
#include <link.h>

#include <string>

namespace cubefly {

namespace {

// The folder of the EGL library the program links, where the system keeps the
// vendor's EGL library and, below it, the DRI drivers.
std::string LibraryFolder() {
    void* egl = dlopen("libEGL.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (egl == nullptr) {
        return {};
    }
    link_map* map = nullptr;
    std::string folder;
    if (dlinfo(egl, RTLD_DI_LINKMAP, &map) == 0 && map != nullptr && map->l_name != nullptr) {
        folder = map->l_name;
        folder = folder.substr(0, folder.rfind('/'));
    }
    dlclose(egl);
    return folder;
}

}  // namespace

std::jthread DriverPreload::Start() {
    return std::jthread([] {
        const std::string folder = LibraryFolder();
        if (folder.empty()) {
            return;
        }
        // Kept loaded: the window's driver is these same files, used to the end.
        for (const std::string& library :
             {folder + "/libEGL_mesa.so.0", folder + "/dri/swrast_dri.so"}) {
            (void)dlopen(library.c_str(), RTLD_LAZY | RTLD_LOCAL);
        }
    });
}

}  // namespace cubefly
