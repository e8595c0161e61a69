#pragma once
// The parents' corner (the scene "Sudut Ibu Bapa", behind the parent gate of home's settings): the
// sound and the parent's language (their own components in the scene), and for the current child
// the tracing band, left-handed mode, the children's list (a tap on a picture makes that child the
// current one, a new child gets a name and a picture), the progress reset and the report. Every
// change is in the store at once and durable at the end of the frame, as every other write.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/render/picture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "shell/parents/report_page.h"

namespace jejak {

class ParentsCorner : public platform::Component {
 public:
  static constexpr const char* kSceneName = "Sudut Ibu Bapa";

  /// Narrow, normal, wide: the chosen one is tinted colorChosen.
  std::vector<platform::Ref<platform::Image>> bandButtons;
  platform::Ref<platform::Node> goLeftHandedTick;
  /// One per child; each holds a "Picture", a "Name" and a "Ring" around the current child.
  std::vector<platform::Ref<platform::Button>> childButtons;
  platform::Ref<platform::Node> goAddChild;
  platform::Ref<platform::Text> textNote;
  platform::Ref<platform::Node> goPanelNewChild;
  platform::Ref<platform::InputField> inputName;
  std::vector<platform::Ref<platform::Button>> pictureButtons;
  platform::Ref<platform::Node> goChosenPicture;
  platform::Ref<platform::Node> goPanelReset;
  platform::Ref<platform::Text> textResetName;
  /// In the name and picture panel of a child other than the first: asks to remove it.
  platform::Ref<platform::Node> goRemoveChild;
  platform::Ref<platform::Node> goPanelRemove;
  platform::Ref<platform::Text> textRemoveName;
  platform::Ref<platform::Node> goPanelReport;
  platform::Ref<ReportPage> report;
  platform::Ref<platform::Image> reportPicture;
  std::vector<std::shared_ptr<platform::Picture>> pictures;
  platform::Color colorChosen{0.96f, 0.64f, 0.38f, 1};
  platform::Color colorIdle{1, 1, 1, 1};

  template <class F>
  void Fields(F& f) {
    f("bandButtons", bandButtons);
    f("goLeftHandedTick", goLeftHandedTick);
    f("childButtons", childButtons);
    f("goAddChild", goAddChild);
    f("textNote", textNote);
    f("goPanelNewChild", goPanelNewChild);
    f("inputName", inputName);
    f("pictureButtons", pictureButtons);
    f("goChosenPicture", goChosenPicture);
    f("goPanelReset", goPanelReset);
    f("textResetName", textResetName);
    f("goRemoveChild", goRemoveChild);
    f("goPanelRemove", goPanelRemove);
    f("textRemoveName", textRemoveName);
    f("goPanelReport", goPanelReport);
    f("report", report);
    f("reportPicture", reportPicture);
    f("pictures", pictures);
    f("colorChosen", colorChosen);
    f("colorIdle", colorIdle);
  }

  void OnSceneStart() override { Show(); }
  /// Every control as the store and the list of children hold them now.
  void Show();

  /// 0 narrow, 1 normal, 2 wide.
  void SetBand(int band);
  void ToggleLeftHanded();
  /// The child of button `index` becomes the current one; the corner shows that child's settings.
  /// A tap on the current child opens the panel of its name and picture.
  void ChooseChild(int index);
  /// The new child's panel, its name empty and the first free picture chosen.
  void OpenNewChild();
  void PickPicture(int index);
  /// Adds the child named in the panel with the picture chosen (or gives the current child that name
  /// and picture, when the panel came from its picture), and closes the panel.
  void AddChild();
  /// Removes the child whose name and picture the panel shows, with all its progress, after the
  /// removal panel's question; the first child plays.
  void RemoveChild();
  /// Removes the current child's progress (stars, maps, album, own words, outfits; the sound and the
  /// prompts' counters stay), after the reset panel's question.
  void ResetProgress();
  /// The report of the current child on its page.
  void OpenReport();
  /// Saves the page as a picture in the data folder's "reports" folder and says where.
  void ExportReport();
  /// Where ExportReport writes: reports/<name>-<date>.png in the device's data folder.
  std::filesystem::path ReportFile() const;
  const std::filesystem::path& LastReportFile() const { return lastReport_; }

 private:
  int picked_ = 0;
  int editing_ = 0;  // the slot whose name and picture the panel changes; 0: a new child
  std::filesystem::path lastReport_;
};

}  // namespace jejak
