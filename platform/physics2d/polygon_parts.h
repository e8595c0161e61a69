#pragma once
// Splitting a simple polygon outline into convex parts of at most 8 points (Box2D's
// limit): ear clipping into triangles, then merging neighbours while the union stays
// convex and small enough.
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace platform {

/// Counter-clockwise convex parts of a simple outline of either winding; false with a
/// reason when the outline is degenerate or crosses itself.
[[nodiscard]] bool SplitIntoConvexParts(const std::vector<Vec2>& outline, size_t maxPoints,
                                        std::vector<std::vector<Vec2>>& parts, std::string& error);

}  // namespace platform
