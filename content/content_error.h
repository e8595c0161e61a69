#pragma once
#include <stdexcept>
#include <string>

namespace jejak::content {

/// A data file that is missing or does not say what the game needs; the message names the file and entry.
class ContentError : public std::runtime_error {
 public:
  explicit ContentError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace jejak::content
