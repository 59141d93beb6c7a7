/*
 * Climbs from the node to the top of the tree, multiplying in each enabled group: 0.5 under 0.5
 * gives 0.25, none gives 1.
 */
#include "engine/ui/EffectiveAlpha.h"

#include "engine/GroupAlpha.h"
#include "engine/Node.h"
#include "engine/ui/ExactComponent.h"

namespace cubefly {

float EffectiveAlpha::Of(const Node& node) {
    float alpha = 1.0f;
    for (const Node* at = &node; at != nullptr; at = at->GetParent()) {
        if (const GroupAlpha* group = FindExact<GroupAlpha>(*at); group && group->IsEnabled()) {
            alpha *= group->GetAlpha();
        }
    }
    return alpha;
}

}  // namespace cubefly
