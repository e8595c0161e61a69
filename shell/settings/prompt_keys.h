#pragma once
// Prompts and counters: keys of the settings store, part of the one key table (settings_keys.h says
// how to read it). A file includes the part whose keys it reads or writes, so a key added to one part
// rebuilds only the files of that part.
#include <string>
#include <string_view>

namespace jejak::keys {

/// int 1..15, home-screen start counter; first value 1. HomeSceneController.
inline constexpr std::string_view kRateCounter = "Rate Counter";
/// int, starts since the last review prompt. ReviewManager.
inline constexpr std::string_view kReviewCounter = "Review Counter";
/// int, review prompt threshold; first value the component's threshold (10). ReviewManager.
inline constexpr std::string_view kTotalReviewCounter = "Total Review Counter";
inline constexpr int kDefaultReviewThreshold = 10;
/// presence (string "Done"): the review link was followed. ReviewManager.ReviewClicked.
inline constexpr std::string_view kReviewClicked = "Review Clicked";
inline constexpr std::string_view kReviewDoneMarker = "Done";
/// int, starts since the message was re-armed. MessageFromMavoraStudio.
inline constexpr std::string_view kMessageCounter = "Message Counter";
/// int, message threshold; first value the component's threshold. MessageFromMavoraStudio.
inline constexpr std::string_view kTotalMessageCounter = "Total Message Counter";
/// int 0 or 1: the message was shown in this cycle. MessageFromMavoraStudio.
inline constexpr std::string_view kAlreadyShowMessage = "already show message";

}  // namespace jejak::keys
