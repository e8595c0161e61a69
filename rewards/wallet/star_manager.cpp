#include "rewards/wallet/star_manager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/core/world.h"
#include "shell/settings/settings_store.h"
#include "shell/settings/wallet_keys.h"
#include "shell/settings/wallet_settings.h"

namespace jejak {

platform::Ref<StarManager> StarManager::instance;

void StarManager::OnSceneStart() {
  auto& settings = GetWorld().Get<SettingsStore>();
  if (!settings.HasKey(keys::kTotalStarCollected))
    settings.SetInt(keys::kTotalStarCollected, keys::kFirstRunTotalStar);  // saved with the next change
  // Never below 0, whatever the store holds.
  totalStar = settings::TotalStars(settings);
  UpdateTextStar();
}

void StarManager::IncreaseStar(int num) {
  // In 64 bits and kept between 0 and the largest int, so no total or count wraps around.
  const long long sum = (long long)totalStar + num;
  totalStar = int(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
  SaveStar();
}

void StarManager::DecreaseStar(int num) {
  // In 64 bits, so a huge price cannot wrap the total around; a price below 0 takes nothing.
  const long long left = (long long)totalStar - std::max(num, 0);
  totalStar = left < 0 ? 0 : int(left);
  SaveStar();
}

void StarManager::SaveStar() {
  SaveStar(totalStar);
}

void StarManager::SaveStar(int num) {
  auto& settings = GetWorld().Get<SettingsStore>();
  settings::SetTotalStars(settings, num);
  settings.Save();
  UpdateTextStar();
}

void StarManager::UpdateTextStar() {
  if (textStar) textStar->text = std::to_string(totalStar);
}

}  // namespace jejak
