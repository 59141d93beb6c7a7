// Marks a node to be drawn as a mesh with a material. The renderer draws all
// cubes of a material together.
#pragma once

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Weak.h"

namespace cubefly {

enum class MeshKind { Cube };

class MeshRenderer final : public Component {
public:
    MeshRenderer(MeshKind kind, Material* material) : kind_(kind), material_(material) {}

    MeshKind GetMeshKind() const { return kind_; }
    Material* GetMaterial() const { return material_.Get(); }
    void SetMaterial(Material* material) { material_ = material; }

private:
    MeshKind kind_;
    Weak<Material> material_;
};

}  // namespace cubefly
