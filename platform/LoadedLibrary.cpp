/*
 * Opens shared libraries through dlopen and keeps one object for each name that loaded, in a map
 * guarded by a mutex, so that a repeated Open returns the same pointer and callers never own it.
 */
#include "platform/LoadedLibrary.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>

namespace cubefly {

LoadedLibrary* LoadedLibrary::Open(std::initializer_list<const char*> names, std::string& error) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<LoadedLibrary>> opened;
    const std::lock_guard lock(mutex);
    std::string reasons;
    for (const char* name : names) {
        if (const auto found = opened.find(name); found != opened.end()) {
            return found->second.get();
        }
        void* handle = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (handle != nullptr) {
            auto& slot = opened[name];
            slot.reset(new LoadedLibrary(handle, name));
            return slot.get();
        }
        // dlerror reports the latest failure and then forgets it, so it is read before the next
        // name is tried.
        const char* why = ::dlerror();
        reasons += (reasons.empty() ? "" : "; ") + std::string(why != nullptr ? why : name);
    }
    error = reasons;
    return nullptr;
}

void* LoadedLibrary::Find(const char* symbol) const {
    return ::dlsym(handle_, symbol);
}

}  // namespace cubefly
