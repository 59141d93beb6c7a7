#include "app/HttpPump.h"

#include "engine/Node.h"
#include "platform/PlatformServices.h"

namespace cubefly {

void HttpPump::Ensure(Node& node) {
    if (instance_.Get() == nullptr) {
        node.AddComponent<HttpPump>();
    }
}

void HttpPump::Awake() {
    if (instance_.Get() == nullptr) {
        instance_ = this;
    }
}

void HttpPump::Update() {
    // A second pump (placed by hand) stays idle: the client is polled once per frame.
    if (instance_.Get() == this) {
        PlatformServices::Current().Http().Poll();
    }
}

}  // namespace cubefly
