/*
 * Fills the report page from a finished ProgressReport and can save the screen as a picture. Show
 * copies the figures into texts, tile colours and bar heights, and passes over any text, tile or
 * bar the scene does not provide. SaveAs does not use the report: it has the graphics service draw
 * one frame into an offscreen renderer, then puts the visible renderer back.
 */
#include "shell/parents/report_page.h"

#include <algorithm>
#include <cmath>

#include "content/content_paths.h"
#include "content/letter_code_text.h"
#include "platform/render/graphics.h"
#include "platform/render/renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "shell/locale/translations.h"

namespace jejak {
namespace {

platform::Text* TextOf(platform::Node* node) {
  return node ? node->GetComponent<platform::Text>() : nullptr;
}

std::string Joined(const std::vector<std::string>& parts, std::string_view between) {
  std::string out;
  for (const auto& part : parts) out += (out.empty() ? "" : std::string(between)) + part;
  return out;
}

}  // namespace

void ReportPage::Show(const ProgressReport& report, const std::string& childName, const std::string& today) {
  platform::World& world = GetWorld();
  auto tr = [&](std::string_view malay, std::initializer_list<std::string_view> args = {}) {
    return locale::Translate(world, malay, args);
  };
  if (textTitle) textTitle->text = tr("Laporan %s", {childName.empty() ? tr("anak") : childName});
  if (textDate) textDate->text = today;

  std::vector<std::string> practise = report.practise;
  for (const auto& letter : report.letters) {
    platform::Node* tile = goLetters ? goLetters->Find("Letter " + letter.letter) : nullptr;
    if (!tile) continue;
    // The index is limited to the colours present: with only two colours, three stars use index 1.
    // An empty list leaves the tile's colour alone, as the upper limit would otherwise be -1.
    if (auto* image = tile->GetComponent<platform::Image>(); image && !colorStars.empty())
      image->color = colorStars[size_t(std::clamp(letter.bestStars, 0, int(colorStars.size()) - 1))];
    bool toPractise = std::find(practise.begin(), practise.end(), letter.letter) != practise.end();
    if (auto* count = TextOf(tile->Find("Count"))) {
      count->text = letter.traced > 0 ? "×" + std::to_string(letter.traced) : "";
      // Both cases set the colour, so a letter that no longer needs practice loses its highlight
      // when the page is filled again.
      count->color = toPractise ? colorPractise : platform::Color{0.15f, 0.27f, 0.33f, 1};
    }
  }

  int most = 60;  // a day of one minute or less still shows a stub of a bar
  int total = 0;
  for (const auto& [date, seconds] : report.days) {
    most = std::max(most, seconds);
    total += seconds;
  }
  // Bars are scaled to the longest day. If that is 600 seconds, a day of 300 gets 200 × 300 / 600
  // = 100 units; a day of 6 would get 2 and is raised to 4 to stay visible. A day without play
  // gets height 0.
  for (size_t i = 0; i < report.days.size(); ++i) {
    platform::Node* day = goDays ? goDays->Child(i) : nullptr;
    if (!day) continue;
    const auto& [date, seconds] = report.days[i];
    if (auto* bar = day->Find("Bar"))
      if (auto* rect = bar->GetComponent<platform::RectTransform>())
        rect->sizeDelta.y = seconds > 0 ? std::max(4.0f, kBarHeight * float(seconds) / float(most)) : 0.0f;
    // The label is the day of the month, the last two of the date's ten characters.
    if (auto* label = TextOf(day->Find("Label"))) label->text = date.size() == 10 ? date.substr(8) : "";
  }
  // Rounded to the nearest minute from the sum of all days, not day by day: 90 seconds give 2.
  if (textMinutes)
    textMinutes->text = tr("Jumlah minit: %s", {std::to_string(int(std::lround(total / 60.0)))});

  if (textPractise)
    textPractise->text = practise.empty() ? tr("Belum ada huruf untuk dilatih.")
                                          : tr("Untuk latihan: %s", {Joined(practise, ", ")});
  int wordsTraced = 0;
  std::vector<std::string> jawi;
  for (const auto& [codes, times] : report.words) {
    wordsTraced += times;
    // Just the first twelve words are spelled out on the page, while the two totals below cover
    // the whole list.
    if (jawi.size() < 12) jawi.push_back(content::JawiTextOfCodes(codes, content::AssetsRoot()));
  }
  if (textWords)
    textWords->text = tr("Perkataan disurih: %s (%s berbeza)",
                         {std::to_string(wordsTraced), std::to_string(report.words.size())});
  if (textWordsJawi) textWordsJawi->text = Joined(jawi, "   ");
  if (textGames) {
    std::vector<std::string> games;
    for (const auto& [game, times] : report.games) games.push_back(game + " ×" + std::to_string(times));
    textGames->text = tr("Permainan: %s", {games.empty() ? "-" : Joined(games, ", ")});
  }
  // A message about an earlier save does not belong to the newly filled page.
  if (textSaved) textSaved->text.clear();
}

bool ReportPage::SaveAs(const std::filesystem::path& file, std::string& error) {
  auto& graphics = GetWorld().Get<platform::Graphics>();
  platform::Renderer* shown = graphics.GetRenderer();
  // The picture takes the size of the visible output, or 1920 by 1080 when there is no renderer;
  // each side is at least 1 pixel.
  platform::Vec2 size = shown ? shown->OutputSize() : platform::Vec2{1920, 1080};
  auto page = platform::OffscreenRenderer::Create(std::max(1, int(size.x)), std::max(1, int(size.y)), error);
  // Leaving here is harmless to the display because the renderer has not been swapped yet.
  if (!page) return false;
  graphics.SetRenderer(page.get());
  graphics.DrawFrame();
  bool saved = page->SaveScreenshot(file.string(), error);
  // Restored whether or not the save worked, and before `page` is destroyed on return; otherwise
  // graphics would keep a pointer to a dead renderer.
  graphics.SetRenderer(shown);
  graphics.InvalidateFrame();
  return saved;
}

}  // namespace jejak
