/*
 * Plays the skin shop through real taps and, after each one, compares what the store, the wallet,
 * the card and the owl show. RunShopAutoplay walks from home into the shop, runs PlayTab for the
 * owl, hat and hand tabs, then opens the map, where CheckMapOwl compares the stored outfit with
 * the owl there. Within a tab the order matters: the try-on and the refusal are measured against
 * the item the free step left current, and the purchase comes last because it changes the wallet.
 * Failed checks gather in one flag that decides the exit status.
 */
#include "app/autoplay/shop_autoplay.h"

#include <algorithm>
#include <ostream>
#include <string>

#include "app/autoplay/scene_robot.h"
#include "platform/log/log.h"
#include "platform/render/graphics.h"
#include "rewards/skins/player_skin_controller.h"
#include "rewards/skins/skin_shop_controller.h"
#include "rewards/skins/unlock_skin_button.h"
#include "rewards/wallet/star_manager.h"
#include "shell/settings/settings_store.h"
#include "shell/settings/wallet_keys.h"
#include "shell/settings/wallet_settings.h"

namespace jejak {

namespace {

using platform::Node;

constexpr const char* kShopButton = "Canvas/Button Shop";
constexpr const char* kBox = "Canvas/Panel Shop/Box/";
constexpr const char* kMap = "Peta Abc Besar";
constexpr const char* kMapButton = "Canvas/Panel Modul/Button Huruf";
constexpr ItemType kTypes[] = {ItemType::Owl, ItemType::Hat, ItemType::Hand};

// Adds the shop's checks to the shared robot. A failed check need not end a tab, so the later
// actions still get their report lines.
class ShopRobot : public autoplay::SceneRobot {
 public:
  using SceneRobot::SceneRobot;

  // Returns false so that a caller can print, mark the run as failed and leave in one return
  // statement.
  bool Fail(const std::string& what) {
    out_ << "autoshop: " << what << "\n";
    ok_ = false;
    return false;
  }
  bool Ok() const { return ok_; }

  // Unlike TapUi it neither looks up a path nor reports a missing rectangle: without one nothing
  // is tapped, and the caller's check of the result has to notice.
  void TapNode(Node& node) {
    auto* rect = node.GetComponent<platform::RectTransform>();
    if (rect) Tap(rect->ScreenRect().Center());
    Play(0.15f);  // the owl's short wait, and a frame of the labels
  }
  SettingsStore& Settings() { return world_.Get<SettingsStore>(); }
  int Total() { return settings::TotalStars(Settings()); }

  /// What an owl wears of `type`: the name of the template copy on it.
  static std::string Wearing(const PlayerSkinController& owl, ItemType type) {
    const Node* n = type == ItemType::Owl   ? owl.goOwl.Get()
                    : type == ItemType::Hat ? owl.goHat.Get()
                                            : owl.goHandItem.Get();
    // An empty name stands for nothing worn; WornName gives the same for no current skin, so the
    // two compare equal in CheckMapOwl.
    return n ? n->Name() : "";
  }
  static std::string WornName(const PlayerSkin& catalogue) {
    const Skin* s = catalogue.Current();
    return s && s->goSkin ? s->goSkin->RootName() : "";
  }

  /// One line of the robot's report, and whether the shop's owl wears the item.
  void Report(const char* tab, const UnlockSkinButton& card, const char* action, bool owned, bool worn) {
    std::string name = card.skinName;
    // Keeps the item name one word, so the report line splits at spaces: "Red Hat" is printed as
    // "Red_Hat".
    std::replace(name.begin(), name.end(), ' ', '_');
    out_ << "shop " << tab << " " << name << " price " << card.Entry()->price << " action " << action
         << " owned " << (owned ? "yes" : "no") << " worn " << (worn ? "yes" : "no") << " total " << Total()
         << "\n";
  }

  // Item ids are indexes into both the cards and the catalogue's skin list, so the two must stay
  // in the same order. The result is false when a step ended the tab or the last check failed; an
  // earlier mismatch shows only in Ok().
  bool PlayTab(ItemType type, PlayerSkinController& shopOwl) {
    const char* tab = TypeName(type).data();
    if (!TapUi(std::string(kBox) + "Tabs/Tab " + tab)) return Fail(std::string("no tab ") + tab);
    Play(0.3f);
    Node* grid = FindPath(std::string(kBox) + "Grid " + tab);
    auto* shop = grid ? grid->GetComponent<SkinShopController>() : nullptr;
    if (!shop || shop->Cards().size() < 2 || !shop->playerSkin)
      return Fail(std::string("no cards in tab ") + tab);
    PlayerSkin& catalogue = *shop->playerSkin;
    auto card = [&](int id) -> UnlockSkinButton& { return *shop->Cards()[size_t(id)]; };
    auto owned = [&](int id) { return Settings().HasKey(keys::SkinIdKey(tab, id)); };
    auto current = [&] { return Settings().GetInt(keys::CurrentSkinIdKey(tab)); };
    // The copy on the owl is matched to the catalogue's template by name, so two templates of one
    // type sharing a name could not be told apart.
    auto wears = [&](int id) {
      return Wearing(shopOwl, type) == catalogue.skin[size_t(id)].goSkin->RootName();
    };
    // The items it plays with: the first free one after item 0, the cheapest and the dearest star items.
    int free = -1, cheap = -1, dear = -1;
    // Starts at 1 because the free step also reads the card before the chosen one. The strict
    // comparisons keep the first item on equal prices: star items 2, 3 and 4 at 30, 10 and 50 give
    // cheap 3 and dear 4.
    for (int i = 1; i < int(catalogue.skin.size()); ++i) {
      const Skin& s = catalogue.skin[size_t(i)];
      if (s.unlockType == UnlockType::Free && free < 0) free = i;
      if (s.unlockType != UnlockType::Star) continue;
      if (cheap < 0 || s.price < catalogue.skin[size_t(cheap)].price) cheap = i;
      if (dear < 0 || s.price > catalogue.skin[size_t(dear)].price) dear = i;
    }
    // A single star item, or star items all at one price, makes cheap and dear the same item,
    // which could not be both refused and bought.
    if (free < 0 || cheap < 0 || dear == cheap)
      return Fail(std::string("tab ") + tab + " lacks the items to play");

    // Buying is the tab's last action, so owning the cheapest item marks a finished earlier run.
    // This returns before any item is tapped, leaving the outfit as it was found.
    if (owned(cheap)) {  // a second run: what the first bought is still owned and worn
      const bool ok = current() == cheap && wears(cheap) && card(cheap).label == UnlockSkinButton::kUsed;
      Report(tab, card(cheap), "kept", true, ok);
      return ok || Fail(std::string("the bought ") + tab + " is not worn any more");
    }

    // A free item: one tap on its button, then owned and worn; the item before it reads "Pick Me".
    UnlockSkinButton& f = card(free);
    TapNode(f.btnFree && f.btnFree->ActiveSelf() ? *f.btnFree : *f.btnUnlockStatus);
    // Ownership, the current id, the owl and the label are checked separately, since each could be
    // updated without the others.
    bool ok = owned(free) && current() == free && wears(free) && f.label == UnlockSkinButton::kUsed &&
              card(free - 1).label == UnlockSkinButton::kPickMe;
    Report(tab, f, "free", owned(free), wears(free));
    if (!ok) Fail(std::string("the free ") + tab + " is not owned, worn and \"Used\"");

    // A try-on of a locked item: worn, nothing stored.
    UnlockSkinButton& d = card(dear);
    // The current id after the free step; the try-on and the refusal must both leave it alone,
    // even though the owl shows the dear item.
    const int before = current();
    TapNode(*d.GetNode().Child(1));
    ok = wears(dear) && !owned(dear) && current() == before && d.btnStar->ActiveSelf();
    Report(tab, d, "try-on", owned(dear), wears(dear));
    if (!ok) Fail(std::string("the try-on of a ") + tab + " stored something or did not show");

    // Too dear: "Not Enough Star", the wallet and the store as they were.
    const int total = Total();
    // A total equal to the price would already pay for the item, so the refusal can be played only
    // with strictly less.
    if (total >= d.Entry()->price)
      return Fail("the wallet holds enough for the dearest item: nothing to refuse");
    // Without this, the message from an earlier tab's refusal could satisfy the check below.
    platform::log::Clear();
    TapNode(*d.btnStar);
    ok =
        platform::log::Contains("Not Enough Star") && Total() == total && !owned(dear) && current() == before;
    Report(tab, d, "too-dear", owned(dear), wears(dear));
    if (!ok) Fail(std::string("the dear ") + tab + " was not refused as it should be");

    // Bought: the wallet falls by the price (stored), owned, worn, "Used".
    UnlockSkinButton& c = card(cheap);
    const int price = c.Entry()->price;
    if (total < price) return Fail(std::string("the wallet cannot pay for the cheapest ") + tab);
    TapNode(*c.btnStar);
    // The stored total and the live StarManager must both fall: with 120 stars and a price of 50,
    // each has to read 70.
    ok = Total() == total - price && StarManager::instance &&
         StarManager::instance->totalStar == total - price && owned(cheap) && current() == cheap &&
         wears(cheap) && c.label == UnlockSkinButton::kUsed;
    Report(tab, c, "buy", owned(cheap), wears(cheap));
    return ok || Fail(std::string("the ") + tab + " was not bought as it should be");
  }

  /// The owl on the map wears what the store says.
  bool CheckMapOwl() {
    auto* owl = world_.FindComponent<PlayerSkinController>();
    if (!owl) return Fail(std::string("no dressed owl on ") + kMap);
    out_ << "map " << kMap;
    bool ok = true;
    // Goes through all types even after a mismatch, so the map line always shows the whole outfit.
    for (ItemType type : kTypes) {
      PlayerSkin* catalogue = PlayerSkin::Find(world_, type);
      const std::string worn = Wearing(*owl, type);
      // Drops the first word of the name: "Hat Red" prints "Red". A name without a space prints
      // whole, because npos + 1 wraps to 0.
      out_ << " " << TypeName(type) << " " << (worn.empty() ? "-" : worn.substr(worn.find(' ') + 1));
      ok = ok && catalogue && worn == WornName(*catalogue);
    }
    out_ << "\n";
    return ok || Fail("the owl on the map does not wear the stored outfit");
  }

 private:
  // Starts true and is only ever cleared, so a later success cannot hide an earlier failure.
  bool ok_ = true;
};

}  // namespace

int RunShopAutoplay(platform::World& world, std::ostream& out) {
  world.Get<platform::Graphics>().SetRenderer(nullptr);  // nothing is looked at
  ShopRobot robot(world, out);
  // ArriveHome and TapUi print their own reason, so these exits add no message.
  if (!robot.ArriveHome("autoshop")) return 1;
  if (!robot.TapUi(kShopButton)) return 1;
  robot.Play(0.8f);  // the shop slides in
  auto* shopOwl = robot.FindPath(std::string(kBox) + "Owl Stand")
                      ? robot.FindPath(std::string(kBox) + "Owl Stand")->GetComponent<PlayerSkinController>()
                      : nullptr;
  if (!shopOwl) {
    out << "autoshop: the shop has no owl beside its grid\n";
    return 1;
  }
  for (ItemType type : kTypes)
    if (!robot.PlayTab(type, *shopOwl) && !robot.Ok()) break;
  // Catches a tab whose early check failed but whose purchase went well, which the loop above lets
  // pass on to the next tab.
  if (!robot.Ok()) return 1;
  if (!robot.TapUi(std::string(kBox) + "Close Button")) return 1;
  robot.Play(0.8f);
  if (!robot.TapUi(kMapButton) || !robot.InScene(kMap, 10)) {
    out << "autoshop: the map " << kMap << " did not open\n";
    return 1;
  }
  robot.Play(1);
  return robot.CheckMapOwl() ? 0 : 1;
}

}  // namespace jejak
