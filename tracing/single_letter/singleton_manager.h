#pragma once
// Makes sure a scene has the nodes that usually outlive scenes (the letter catalogue,
// "AudioSources", ...): any template of `values` whose name no node of the scene has yet
// is copied in when this component loads, so a scene opened on its own still works.
#include <memory>
#include <vector>

#include "platform/assets/template.h"
#include "platform/core/component.h"

namespace jejak {

class SingletonManager : public platform::Component {
 public:
  std::vector<std::shared_ptr<platform::Template>> values;

  template <class F>
  void Fields(F& f) {
    f("values", values);
  }

  void OnLoaded() override;
};

}  // namespace jejak
