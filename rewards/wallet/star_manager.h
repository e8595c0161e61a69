#pragma once
// The star wallet: the star total in memory, kept under "Total Star Collected" and flushed to disk
// after every change, shown in an optional text. Every scene that shows, awards or spends stars
// has one; the total carries from scene to scene through the store. A new player starts with 100.
//
// Callers award with IncreaseStar first (stored, flushed, shown at once); an award animation
// afterwards calls UpdateTextStar and flies its stars to textStar's position.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace jejak {

class StarManager : public platform::Component {
 public:
  /// The wallet of the current scene: the last one loaded.
  static platform::Ref<StarManager> instance;

  int totalStar = 0;
  platform::Ref<platform::Text> textStar;

  template <class F>
  void Fields(F& f) {
    f("textStar", textStar);
  }

  void OnLoaded() override { instance = this; }
  void OnSceneStart() override;

  void IncreaseStar(int num);
  /// Never below 0: a larger decrease leaves 0.
  void DecreaseStar(int num);
  void SaveStar();
  /// Stores `num` as the total without changing the one in memory (it counts from the next start).
  void SaveStar(int num);
  void UpdateTextStar();
};

}  // namespace jejak
