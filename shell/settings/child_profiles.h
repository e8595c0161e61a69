#pragma once
// The children who share the device: up to four, each with a name the parent types and a picture
// the child knows (an animal). Each child's progress is a data folder of its own: the first child's
// is the data folder itself, exactly as it was before there were children, so what was played
// before stays the first child's without a byte moved; the second child's is the sub-folder
// "child-2" of it, and so on. Everything a child has (the settings store with its stars, outfits,
// album, own words and sound, and the level files) follows the folder, so a switch is a change of
// folder and a store opened there again; nothing is prefixed or copied.
//
// The list itself is a small store of its own in the base data folder, "children.sqlite" (keys
// "Child N Name", "Child N Picture", "Current Child"). It is written only when a parent names a
// child or adds one: a device with one unnamed child has no such file. A list that cannot be read
// means one child, the first, and the game plays on with that child's folder.
//
// One per world (world.Get<ChildProfiles>()); the settings store asks it first, so the current
// child's folder is in use before any progress is read. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/world.h"

namespace jejak {

struct ChildProfile {
  int slot = 1;         ///< 1..4, fixed for the child: it names the folder
  std::string name;     ///< as the parent typed it; may be empty
  std::string picture;  ///< an asset path of ChildProfiles::Pictures()
};

class ChildProfiles : public platform::Service {
 public:
  static constexpr int kMaxChildren = 4;
  static constexpr std::string_view kFileName = "children.sqlite";

  explicit ChildProfiles(platform::World& world);

  /// The pictures a parent chooses from, each an animal a child knows by sight.
  static const std::vector<std::string>& Pictures();
  /// The data sub-folder of the child in `slot`: empty for the first child (the data folder itself).
  static std::string FolderOf(int slot);

  /// In slot order; the first child always.
  const std::vector<ChildProfile>& Children() const { return children_; }
  const ChildProfile& Current() const;
  int CurrentSlot() const { return current_; }
  bool CanAdd() const { return int(children_.size()) < kMaxChildren; }

  /// A new child in the first free slot, with the current child's sound, language and prompt counters
  /// (a parent's, not progress); the slot, or 0 when four children are there already.
  int Add(std::string name, std::string picture);
  /// The name and picture of the child in `slot`; false when there is none.
  bool Change(int slot, std::string name, std::string picture);
  /// Removes the child in `slot` (not the first: its progress is the data folder itself, which a
  /// reset empties) with its folder and everything in it; the first child becomes the current one
  /// when it was. False when there is no such child or it is the first.
  bool Remove(int slot);
  /// Makes the child in `slot` the current one: the settings store's writes are saved, the folder
  /// changes and the store opens there. The caller shows a fresh scene (what the scene holds is the
  /// child before). False when there is no such child.
  bool SwitchTo(int slot);

  /// False when the list could not be written last time (it is kept for this run only).
  bool Kept() const { return kept_; }

 private:
  void Read();
  void Write();
  ChildProfile* Find(int slot);

  platform::World& world_;
  std::vector<ChildProfile> children_;
  int current_ = 1;
  bool kept_ = true;
};

}  // namespace jejak
