// Told of what a run does that a trace of it reports beyond its log: the
// sounds played and what the ads SDK is asked and answers. The headless host
// records them; by default nothing listens.
#pragma once

#include <string_view>

namespace cubefly {

class RunTrace {
public:
    virtual ~RunTrace() = default;

    virtual void Sound(std::string_view name, float volume) {
        (void)name;
        (void)volume;
    }
    // An empty answer: the SDK was asked (format, operation) and has not answered yet.
    virtual void AdCall(std::string_view format, std::string_view operation,
                        std::string_view answer) {
        (void)format;
        (void)operation;
        (void)answer;
    }
};

}  // namespace cubefly
