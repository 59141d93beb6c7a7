// A shared library opened when it is first needed instead of at the
// program's start: the dynamic linker then neither maps it nor resolves
// symbols through it for a host that never uses it (the headless driver and
// its HTTP-free runs, a window host before its first frame), and every other
// library's symbols are found faster in a smaller scope. Libraries stay
// loaded until the process ends.
#pragma once

#include <initializer_list>
#include <string>

namespace cubefly {

class LoadedLibrary {
public:
    // Opens the first of the names that loads (or finds it loaded already);
    // null with the reason in `error` when none does.
    static LoadedLibrary* Open(std::initializer_list<const char*> names, std::string& error);

    // The address of a symbol, null when the library has none of that name.
    void* Find(const char* symbol) const;
    // Stores the symbol's address in `function`; false (and the name added to
    // `missing`) when there is none.
    template <class Function>
    bool Bind(Function& function, const char* symbol, std::string& missing) const {
        function = reinterpret_cast<Function>(Find(symbol));
        if (function == nullptr) {
            missing += (missing.empty() ? "" : ", ") + std::string(symbol);
        }
        return function != nullptr;
    }

    const std::string& Name() const { return name_; }

private:
    LoadedLibrary(void* handle, std::string name) : handle_(handle), name_(std::move(name)) {}

    void* handle_;
    std::string name_;
};

}  // namespace cubefly
