/*
 * Logs a failed load once per path while the process runs, putting the path in front when the
 * error lacks it.
 */
#include "platform/assets/lazy_asset.h"

#include <set>

#include "platform/log/log.h"

namespace platform {

void ReportLazyLoadFailure(const std::string& path, const std::string& error) {
  static std::set<std::string> reported;
  if (!reported.insert(path).second) return;
  log::Error(error.find(path) == std::string::npos ? "\"" + path + "\": " + error : error);
}

}  // namespace platform
