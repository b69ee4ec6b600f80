#include "ui/Gradient.h"

#include <algorithm>
#include <glm/common.hpp>

namespace zarnivo {

void Gradient::ModifyMesh(const std::vector<glm::vec3>& positions, std::vector<glm::vec4>& colors) const {
    if (!isActiveAndEnabled() || positions.empty()) return;
    const int axis = GradientType == Type::Vertical ? 1 : 0;
    float lo = positions.front()[axis];
    float hi = lo;
    for (const glm::vec3& p : positions) {
        lo = std::min(lo, p[axis]);
        hi = std::max(hi, p[axis]);
    }
    // A flat label (every vertex on one line) has no span to spread over: it reads as the
    // top of the gradient rather than dividing by zero.
    const float span = hi - lo;
    colors.resize(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const float along = span > 0.0f ? (positions[i][axis] - lo) * (1.0f / span) : 1.0f;
        const float t = std::clamp(along - Offset, 0.0f, 1.0f);
        colors[i] = glm::mix(EndColor, StartColor, t);
    }
}

} // namespace zarnivo
