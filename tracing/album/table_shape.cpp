/*
 * Takes a card's id from its node's name when none was set, and converts ratings between the
 * dialog's bands, a card's stars and the stored counts.
 */
#include "tracing/album/table_shape.h"

#include <charconv>

#include "platform/core/node.h"

namespace jejak {

std::optional<AlbumCard> TableShape::selectedShape;

void TableShape::OnSceneStart() {
  if (ID != -1) return;
  const std::string& name = GetNode().Name();
  const size_t dash = name.find('-');
  if (dash == std::string::npos) return;
  int id = -1;
  auto [end, ec] = std::from_chars(name.data() + dash + 1, name.data() + name.size(), id);
  // The whole rest of the name must parse: "Shape-12" gives 12, while "Shape-12b" leaves ID at -1.
  if (ec == std::errc() && end == name.data() + name.size()) ID = id;
}

TableShape::StarsNumber TableShape::FromDialogStars(WinDialog::StarsNumber band) {
  const int v = int(band);
  return v >= 0 && v <= 2 ? StarsNumber(v + 1) : StarsNumber::ZERO;
}

int TableShape::ToStoredInt(StarsNumber stars) {
  const int n = int(stars);
  return n < 4 ? n : -1;
}

TableShape::StarsNumber TableShape::FromStoredInt(int n) {
  return n >= 1 && n <= 3 ? StarsNumber(n) : StarsNumber::ZERO;
}

}  // namespace jejak
