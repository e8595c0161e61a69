#include "shell/home/progress_notice_banner.h"

#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/storage/data_folder.h"
#include "platform/tween/tweens.h"
#include "platform/ui/text.h"
#include "shell/locale/translations.h"
#include "shell/settings/settings_store.h"

namespace jejak {
namespace {

void SetText(platform::Ref<platform::Node>& node, const std::string& text) {
  if (auto* label = node ? node->GetComponent<platform::Text>() : nullptr) label->text = text;
}

}  // namespace

void ProgressNoticeBanner::Tell(std::string_view malay, std::string_view part) {
  // The parent's language first, and the English beneath while that is Malay.
  auto& translations = GetWorld().Get<locale::Translations>();
  SetText(goTextMalay, translations.Translate(malay, {part}));
  SetText(goTextEnglish, translations.SecondLine(malay, {part}));
}

void ProgressNoticeBanner::OnSceneStart() {
  if (goBanner) goBanner->SetActive(false);
}

void ProgressNoticeBanner::OnFrame() {
  // Asked every frame, not only at start: a write that fails while home is up tells at once.
  if (told_ || !goBanner) return;
  // A file set aside comes first; a notice not shown now shows at the next visit.
  if (std::string keptAs = platform::storage::TakeSetAsideNotice(); !keptAs.empty()) {
    Tell("Kemajuan tidak dapat dibaca; fail lama disimpan sebagai %s.", keptAs);
    platform::log::Write("home: told the parent that progress could not be read (kept as " + keptAs + ")");
  } else if (GetWorld().Get<SettingsStore>().TakeProgressNotice()) {
    Tell("Kemajuan anak anda tidak disimpan kali ini.");
    platform::log::Write("home: told the parent that progress is not being saved this time");
  } else {
    return;
  }
  routine_ = StartRoutine(IEShow());
}

platform::Routine ProgressNoticeBanner::IEShow() {
  told_ = true;
  goBanner->SetActive(true);
  platform::tweens::Restart(*goBanner, "move in");
  co_await platform::Seconds(secondsShown);
  routine_ = StartRoutine(IEHide());
}

void ProgressNoticeBanner::Dismiss() {
  if (!IsShowing() || hiding_) return;
  if (routine_) StopRoutine(routine_);
  routine_ = StartRoutine(IEHide());
}

platform::Routine ProgressNoticeBanner::IEHide() {
  if (!goBanner) co_return;
  hiding_ = true;
  platform::tweens::Restart(*goBanner, "move out");
  // At most a few seconds, whatever the tween says: the banner must not stay half out.
  for (int frame = 0; frame < 600 && goBanner && platform::tweens::IsPlaying(*goBanner, "move out"); ++frame)
    co_await platform::NextFrame();
  if (goBanner) goBanner->SetActive(false);
  hiding_ = false;
}

}  // namespace jejak
