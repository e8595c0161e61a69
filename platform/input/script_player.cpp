/*
 * Replays a text script of input into the game. Parse turns the script's lines into events and
 * sorts them by frame; LoadFile reads a file into memory and hands it to Parse. Feed then walks
 * the sorted list with a cursor and queues what is due into the world's Input, so it must run
 * before that frame's input stage. Parsing again starts the cursor over.
 */
#include "platform/input/script_player.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/camera.h"

namespace platform {
namespace {
bool ParseKey(const std::string& name, Key& key) {
  static const std::pair<const char*, Key> names[] = {
      {"back", Key::Back},   {"escape", Key::Back}, {"left", Key::Left},   {"right", Key::Right},
      {"up", Key::Up},       {"down", Key::Down},   {"enter", Key::Enter}, {"backspace", Key::Backspace},
      {"space", Key::Space}, {"f3", Key::F3},       {"tab", Key::Tab},     {"shift-tab", Key::TabBack}};
  for (auto& [n, k] : names)
    if (name == n) {
      key = k;
      return true;
    }
  return false;
}
}  // namespace

bool ScriptPlayer::Parse(const std::string& text, std::string& error) {
  events_.clear();
  next_ = 0;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    // Cut before anything is read, so a line of comment alone counts as blank, and text to type
    // ends at a # too.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream ls(line);
    Event e;
    long long frame;
    if (!(ls >> frame)) {
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      error = "line " + std::to_string(lineNo) + ": expected a frame number";
      return false;
    }
    // Read as a signed number so that -3 is refused here instead of wrapping to a huge unsigned
    // frame.
    if (frame < 1) {
      error = "line " + std::to_string(lineNo) + ": frames count from 1";
      return false;
    }
    e.frame = uint64_t(frame);
    ls >> e.action;
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(lineNo) + ": " + why;
      return false;
    };
    if (e.action == "down" || e.action == "move" || e.action == "up") {
      std::string first;
      ls >> first;
      if (first == "world") {
        e.world = true;
        ls >> e.position.x >> e.position.y;
      } else {
        std::istringstream fs(first);
        if (!(fs >> e.position.x)) return fail("expected X Y");
        ls >> e.position.y;
      }
      if (ls.fail()) return fail("expected X Y");
    } else if (e.action == "key") {
      std::string name, phase;
      ls >> name >> phase;
      if (!ParseKey(name, e.key)) return fail("unknown key \"" + name + "\"");
      e.keyPhase = phase == "down" ? 1 : phase == "up" ? 2 : 0;
    } else if (e.action == "text") {
      std::getline(ls, e.text);
      // Drops the spaces after the action word; with nothing to type the search gives npos and the
      // erase leaves an empty string.
      e.text.erase(0, e.text.find_first_not_of(' '));
    } else {
      return fail("unknown event \"" + e.action + "\"");
    }
    events_.push_back(std::move(e));
  }
  // Feed stops at the first event still to come, so the list must be in frame order; a stable sort
  // keeps events of one frame in file order, such as a down before its up.
  std::stable_sort(events_.begin(), events_.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
  return true;
}

bool ScriptPlayer::LoadFile(const std::string& path, std::string& error) {
  // A regular file only, checked before it is opened (a FIFO would wait for a writer), and
  // read up to a limit: /dev/zero or a folder is refused, never read for ever.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "script " + path + " is not a file";
    return false;
  }
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = "cannot open script " + path;
    return false;
  }
  std::string text;
  char chunk[8192];
  // The last read comes up short and fails, yet its bytes count: 10000 bytes arrive as 8192, then
  // 1808, then 0, which ends the loop.
  while (f.read(chunk, sizeof chunk) || f.gcount() > 0) {
    text.append(chunk, size_t(f.gcount()));
    if (text.size() > kMaxScriptBytes) {
      error = "script " + path + " is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MB";
      return false;
    }
  }
  if (!Parse(text, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

void ScriptPlayer::Feed(World& world, uint64_t frame) {
  Input& input = world.Get<Input>();
  // Events of frames that were skipped still arrive, late, at the next call.
  while (next_ < events_.size() && events_[next_].frame <= frame) {
    const Event& e = events_[next_++];
    Vec2 p = e.position;
    // Converted when due, not when parsed, so the point goes through the camera as it stands in
    // that frame.
    if (e.world) {
      Camera* cam = Camera::Main(world);
      p = cam ? cam->WorldToScreen(Vec3(p.x, p.y, 0)) : p;
    }
    if (e.action == "down")
      input.QueuePointerDown(p);
    else if (e.action == "move")
      input.QueuePointerMove(p);
    else if (e.action == "up")
      input.QueuePointerUp(p);
    else if (e.action == "text")
      input.QueueText(e.text);
    else if (e.action == "key") {
      if (e.keyPhase != 2) input.QueueKey(e.key, true);
      if (e.keyPhase != 1) input.QueueKey(e.key, false);
    }
  }
}

}  // namespace platform
