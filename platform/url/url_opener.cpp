#include "platform/url/url_opener.h"

#include <SDL.h>

#include <cctype>

#include "platform/log/log.h"

namespace platform {

bool UrlOpener::IsSafeAddress(std::string_view url) {
  constexpr std::string_view scheme = "https://";
  if (url.size() <= scheme.size() || url.size() > 2048) return false;
  for (size_t i = 0; i < scheme.size(); ++i)  // the scheme is case-insensitive
    if (char(std::tolower((unsigned char)url[i])) != scheme[i]) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c >= 0x7f || c == '\\') return false;  // ASCII only: no look-alike hosts
  std::string_view rest = url.substr(scheme.size());
  std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  // No user part (https://store.example@evil.example) and a host of its own.
  if (host.empty() || host.find('@') != std::string_view::npos || host.front() == '.' || host.front() == ':')
    return false;
  return true;
}

namespace {
// The address as the log may show it: printable, and not longer than a line.
std::string Printable(std::string_view url) {
  std::string out;
  for (unsigned char c : url.substr(0, 200)) out += (c < 0x20 || c >= 0x7f) ? '?' : char(c);
  if (url.size() > 200) out += "...";
  return out;
}
}  // namespace

bool UrlOpener::Open(std::string_view url) {
  if (!IsSafeAddress(url)) {
    log::Error("refused to open \"" + Printable(url) + "\": only https addresses are opened");
    return false;
  }
  opened_.emplace_back(url);
  if (!real_) {
    log::Write("would open " + std::string(url));
    return true;
  }
  if (SDL_OpenURL(opened_.back().c_str()) != 0)
    log::Error("cannot open " + opened_.back() + ": " + SDL_GetError());
  return true;
}

}  // namespace platform
