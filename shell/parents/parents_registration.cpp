/*
 * Binds the parents' corner components to the names a registry knows them by, and the operation
 * names to the member functions they call. ReportPage gets a name but no operations.
 */
#include "shell/parents/parents_registration.h"

#include "platform/assets/component_registry.h"
#include "shell/parents/child_chooser.h"
#include "shell/parents/parents_corner.h"
#include "shell/parents/report_page.h"

namespace jejak {

void RegisterParentsComponents(platform::ComponentRegistry& registry) {
  using Corner = ParentsCorner;
  // Operation names are plain strings, separate from the C++ names: renaming a method leaves its
  // string untouched, and whatever looks an operation up by name depends on that string.
  registry.Register<Corner>("ParentsCorner")
      .Operation("SetBand", &Corner::SetBand)
      .Operation("ToggleLeftHanded", &Corner::ToggleLeftHanded)
      .Operation("ChooseChild", &Corner::ChooseChild)
      .Operation("OpenNewChild", &Corner::OpenNewChild)
      .Operation("PickPicture", &Corner::PickPicture)
      .Operation("AddChild", &Corner::AddChild)
      .Operation("RemoveChild", &Corner::RemoveChild)
      .Operation("ResetProgress", &Corner::ResetProgress)
      .Operation("OpenReport", &Corner::OpenReport)
      .Operation("ExportReport", &Corner::ExportReport);
  registry.Register<ChildChooser>("ChildChooser").Operation("ChooseChild", &ChildChooser::ChooseChild);
  registry.Register<ReportPage>("ReportPage");
}

}  // namespace jejak
