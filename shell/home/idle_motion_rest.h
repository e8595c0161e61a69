#pragma once
// The home screen's idle motion (the sun's turn, the owl's bob, the stars' twinkle) plays
// while a child is there and rests when nobody is: `restAfterSeconds` after the last touch it
// stops, and the next touch, key or wheel turn sets it going again. A screen that keeps moving
// for nobody only spends a tablet's battery, and a still one costs (almost) nothing.
//
// What stops anywhere (a turning sun) stops at once; what moves away from a place of its own
// and back (the owl bobbing on its branch) stops when it is back there, so nothing is left
// hanging in mid-air.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/core/object.h"

namespace jejak {

class IdleMotionRest : public platform::Component {
 public:
  float restAfterSeconds = 20;
  std::vector<platform::Ref<platform::Node>> goStopAnywhere;
  std::vector<platform::Ref<platform::Node>> goStopAtStart;

  template <class F>
  void Fields(F& f) {
    f("restAfterSeconds", restAfterSeconds);
    f("goStopAnywhere", goStopAnywhere);
    f("goStopAtStart", goStopAtStart);
  }

  void OnSceneStart() override;
  void OnFrame() override;

  /// The motion has stopped (every node at rest).
  bool Resting() const { return resting_; }

 private:
  bool Touched() const;
  void Rest();
  void Wake();

  struct Place {
    platform::Ref<platform::Node> node;
    platform::Vec3 position;
    platform::Vec3 rotation;
    bool stopped = false;
  };
  std::vector<Place> places_;
  double lastTouch_ = 0;
  bool settling_ = false;  // the rest time has come: what stops at its start waits to be there
  bool resting_ = false;
};

}  // namespace jejak
