// A material: named colour properties shared by every renderer that uses it
// (all cubes share one, so recolouring it recolours the whole block). It is a
// component so that it lives and dies with its scene like everything else,
// and Weak<Material> tells whether it still exists.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Component.h"

namespace cubefly {

class Material final : public Component {
public:
    static constexpr const char* kColorProperty = "_Color";

    Color GetColor(std::string_view property = kColorProperty) const {
        const auto it = colors_.find(property);
        return it == colors_.end() ? Color(1.0f) : it->second;
    }
    void SetColor(const Color& color) { SetColor(kColorProperty, color); }
    void SetColor(std::string_view property, const Color& color) {
        colors_.insert_or_assign(std::string(property), color);
    }

private:
    std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace cubefly
