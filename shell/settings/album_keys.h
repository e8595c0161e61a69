#pragma once
// The album records of the single-letter mode (id: 1-based album id): keys of the settings store, part
// of the one key table (settings_keys.h says how to read it). A file includes the part whose keys it
// reads or writes, so a key added to one part rebuilds only the files of that part.
#include <string>
#include <string_view>

namespace jejak::keys {

/// "Shape-" + id + "-Stars": int 0..3. DataManager.SaveShapeStars.
std::string ShapeStarsKey(int id);
/// "Shape-" + id + "-isLocked": int 1 locked, 0 open (absent: locked; letter 1 always open).
/// DataManager.SaveShapeLockedStatus.
std::string ShapeIsLockedKey(int id);
/// "Shape-" + id + "-Path-" + from + "-" + to: string "r,g,b,a" (absent: untraced, white).
/// DataManager.SaveShapePathColor.
std::string ShapePathKey(int id, int from, int to);

}  // namespace jejak::keys
