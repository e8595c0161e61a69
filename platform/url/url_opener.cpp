#include "platform/url/url_opener.h"

#include <SDL.h>
#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "platform/log/log.h"

namespace platform {
namespace {

bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// 127/8, 10/8, 172.16/12, 192.168/16, 169.254/16 (link-local), 100.64/10 (carrier), 0/8.
bool IsPrivateV4(uint32_t a) {
  auto in = [a](uint32_t net, int bits) { return (a >> (32 - bits)) == (net >> (32 - bits)); };
  return in(0x7f000000, 8) || in(0x0a000000, 8) || in(0xac100000, 12) || in(0xc0a80000, 16) ||
         in(0xa9fe0000, 16) || in(0x64400000, 10) || in(0x00000000, 8);
}

// ::1, ::, fe80::/10 (link-local), fec0::/10 (site-local), fc00::/7 (unique local), and the
// IPv4 forms of a private address (::ffff:a.b.c.d, ::a.b.c.d).
bool IsPrivateV6(const unsigned char b[16]) {
  bool zeroTo10 = std::all_of(b, b + 10, [](unsigned char c) { return c == 0; });
  bool zeroTo12 = zeroTo10 && b[10] == 0 && b[11] == 0;
  if (zeroTo12 && b[12] == 0 && b[13] == 0 && b[14] == 0 && b[15] <= 1) return true;  // :: and ::1
  if (zeroTo10 && ((b[10] == 0xff && b[11] == 0xff) || (b[10] == 0 && b[11] == 0)))
    return IsPrivateV4(uint32_t(b[12]) << 24 | uint32_t(b[13]) << 16 | uint32_t(b[14]) << 8 | b[15]);
  return (b[0] == 0xfe && (b[1] & 0xc0) == 0x80) || (b[0] == 0xfe && (b[1] & 0xc0) == 0xc0) ||
         (b[0] & 0xfe) == 0xfc;
}

// A host on this machine or its local network: an outside page never lives there, and a page
// a child's tap opens there could reach a router or a service the machine keeps to itself.
bool IsLocalHost(std::string_view authority) {
  std::string host;
  if (!authority.empty() && authority.front() == '[') {
    size_t close = authority.find(']');
    if (close == std::string_view::npos) return true;  // not an address at all
    host = std::string(authority.substr(1, close - 1));
    if (size_t zone = host.find('%'); zone != std::string::npos) host.resize(zone);
    unsigned char v6[16];
    return inet_pton(AF_INET6, host.c_str(), v6) != 1 || IsPrivateV6(v6);
  }
  host = std::string(authority.substr(0, authority.find(':')));
  for (char& c : host) c = char(std::tolower((unsigned char)c));
  while (!host.empty() && host.back() == '.') host.pop_back();
  if (host.empty()) return true;
  if (host == "localhost" || EndsWith(host, ".localhost") || EndsWith(host, ".local") ||
      EndsWith(host, ".internal") || EndsWith(host, ".home.arpa"))
    return true;
  // A name whose last label is a number is an IPv4 address in one of its many spellings
  // (127.1, 2130706433, 0x7f.0.0.1): read as the system would, and refused when local.
  std::string_view last = std::string_view(host).substr(host.rfind('.') + 1);
  if (last.empty() || !std::isdigit((unsigned char)last.front())) return false;
  in_addr v4{};
  return inet_aton(host.c_str(), &v4) == 0 || IsPrivateV4(ntohl(v4.s_addr));
}

}  // namespace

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
  return !IsLocalHost(host);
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
    log::Error("refused to open \"" + Printable(url) +
               "\": only https addresses of outside hosts are opened");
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
