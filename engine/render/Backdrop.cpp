#include "engine/render/Backdrop.h"

#include <vector>

#include "engine/render/SceneWalk.h"
#include "engine/ui/Image.h"

namespace cubefly {

Color Backdrop::FindClearColor(Engine& engine) {
    std::vector<Backdrop*> backdrops;
    CollectComponents(engine, backdrops);
    for (const Backdrop* backdrop : backdrops) {
        if (!backdrop->IsEnabled()) {
            continue;
        }
        const Node& canvas = backdrop->GetNode();
        for (size_t i = 0; i < canvas.GetChildCount(); ++i) {
            const Node& child = *canvas.GetChild(i);
            const Image* image = child.GetComponent<Image>();
            if (!child.IsActiveInHierarchy() || image == nullptr || !image->IsEnabled()) {
                continue;
            }
            Color color = image->GetColor();
            color.a = 1.0f;
            return color;
        }
    }
    return Backdrop::kDefaultColor;
}

}  // namespace cubefly
