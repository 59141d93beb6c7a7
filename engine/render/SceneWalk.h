// The renderer's walk over everything on screen: the active scene's roots,
// then those of the scene that survives loads (its popups draw last, on top).
#pragma once

#include <vector>

#include "engine/Engine.h"

namespace cubefly {

template <class Visit>
void ForEachRoot(Engine& engine, Visit&& visit) {
    for (Scene* scene : {&engine.GetActiveScene(), &engine.GetPersistentScene()}) {
        for (size_t i = 0; i < scene->GetRootCount(); ++i) {
            visit(*scene->GetRoot(i));
        }
    }
}

// Every T on an active node, in hierarchy order (appended to `out`).
template <class T>
void CollectComponents(Engine& engine, std::vector<T*>& out) {
    ForEachRoot(engine, [&](Node& root) { root.GetComponentsInChildren(out); });
}

}  // namespace cubefly
