/*
 * Climbs from the node itself to the root; a disabled backdrop does not end the climb, so one
 * higher up still counts.
 */
#include "engine/render/Backdrop.h"

#include "engine/Node.h"

namespace cubefly {

bool Backdrop::IsInBackdrop(const Node& node) {
    for (const Node* at = &node; at != nullptr; at = at->GetParent()) {
        if (const Backdrop* backdrop = at->GetComponent<Backdrop>();
            backdrop != nullptr && backdrop->IsEnabled()) {
            return true;
        }
    }
    return false;
}

}  // namespace cubefly
