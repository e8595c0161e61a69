#pragma once
// A card of the letter album: its letter's album id (1-based position in the catalogue), its
// stars and its lock. The card chosen last is remembered as a plain record, so the
// single-letter scene can read it after the album's nodes are gone.
#include <array>
#include <optional>

#include "platform/core/component.h"
#include "platform/core/enum_names.h"
#include "tracing/dialogs/win_dialog.h"

namespace jejak {

/// What outlives the album scene of a card: only its id is read after the album is gone.
struct AlbumCard {
  int ID = -1;
};

class TableShape : public platform::Component {
 public:
  /// Stars shown on a card; the numbers are the stored counts.
  enum class StarsNumber { ZERO = 0, ONE = 1, TWO = 2, THREE = 3 };

  /// The card chosen last, for the run of the app.
  static std::optional<AlbumCard> selectedShape;

  int ID = -1;
  StarsNumber starsNumber = StarsNumber::ZERO;
  bool isLocked = true;

  template <class F>
  void Fields(F& f) {
    f("ID", ID);
    f("starsNumber", starsNumber);
    f("isLocked", isLocked);
  }

  /// A card whose ID is still -1 reads it from its name: the number after the first "-".
  void OnSceneStart() override;
  AlbumCard Record() const { return {ID}; }

  /// The result dialog's band (ONE, TWO, THREE) as a card's stars.
  static StarsNumber FromDialogStars(WinDialog::StarsNumber band);
  /// The count to store: the value itself, -1 for anything past THREE.
  static int ToStoredInt(StarsNumber stars);
  /// A stored count as stars: 1, 2 or 3 as they are, anything else ZERO.
  static StarsNumber FromStoredInt(int n);
};

}  // namespace jejak

template <>
struct platform::EnumNames<jejak::TableShape::StarsNumber> {
  static constexpr std::array<const char*, 4> names{"ZERO", "ONE", "TWO", "THREE"};
};
