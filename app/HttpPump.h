// Drives the platform's HTTP client: polls it once per frame, in the update
// step, so that a request started by a routine completes in a frame step and
// the routine sees it in the same frame's routine step. Managers that fetch
// over HTTP call Ensure on their own node; one pump serves the whole run.
#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"

namespace cubefly {

class Node;

class HttpPump final : public Component {
public:
    // Adds a pump to `node` unless the run already has a live one.
    static void Ensure(Node& node);
    static HttpPump* Instance() { return instance_.Get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    static inline Weak<HttpPump> instance_;
};

}  // namespace cubefly
