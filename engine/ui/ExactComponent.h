// Finds a component of a final class by its exact type. The UI walks every
// node of a canvas each time it lays out or hit-tests; a type comparison is a
// fraction of the cost of the dynamic_cast in Node::GetComponent, which has
// to search the class hierarchy of every component it passes.
#pragma once

#include <type_traits>
#include <typeinfo>

#include "engine/Node.h"

namespace cubefly {

template <class T>
bool IsExactly(const Component& component) {
    static_assert(std::is_final_v<T>, "only a final class is matched by its exact type");
    return typeid(component) == typeid(T);
}

// The first live T on the node.
template <class T>
T* FindExact(const Node& node) {
    for (size_t i = 0; i < node.GetComponentCount(); ++i) {
        Component* component = node.GetComponentAt(i);
        if (IsExactly<T>(*component) && !component->IsDestroyed()) {
            return static_cast<T*>(component);
        }
    }
    return nullptr;
}

}  // namespace cubefly
