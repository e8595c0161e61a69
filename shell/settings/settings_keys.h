#pragma once
// The one table of the game's persistent keys: every key of the settings store, spelled
// exactly (case and spaces count), with its type, what a reader gets while it is absent,
// and who writes it. Readers of an absent key get 0, 0.0 or "" (see settings_store.h);
// "first value" names the component that writes another value when it finds the key
// missing. A presence key matters only through HasKey.
//
// Composed keys join literal pieces with decimal numbers (no leading zeros, '-' for
// negatives) and, for items, an item type name ("Owl", "Hat", "Hand").
//
// The table is in parts, one header per area (included here): a file includes the part whose
// keys it uses, so a new key rebuilds only the files of its part. This header adds the list of
// every fixed key with its type, for the checks and tools.
#include <array>
#include <string_view>

#include "shell/settings/album_keys.h"
#include "shell/settings/language_keys.h"
#include "shell/settings/level_keys.h"
#include "shell/settings/parent_keys.h"
#include "shell/settings/prompt_keys.h"
#include "shell/settings/scene_keys.h"
#include "shell/settings/sound_keys.h"
#include "shell/settings/wallet_keys.h"

namespace jejak::keys {

enum class KeyType { Int, Float, String, Presence };

// ---- Every key that is not composed, with its type (tools, checks)
// ----------------------------------------------

struct FixedKey {
  std::string_view name;
  KeyType type;
};

inline constexpr std::array<FixedKey, 30> kFixedKeys{{
    {kTotalStarCollected, KeyType::Int},
    {kHighestLevel, KeyType::Int},
    {kFirstTime, KeyType::Presence},
    {kMusicVolume, KeyType::Float},
    {kSfxVolume, KeyType::Float},
    {kMusicStatus, KeyType::Int},
    {kSfxStatus, KeyType::Int},
    {kAudioClipId, KeyType::Int},
    {kCurrentScene, KeyType::String},
    {kCurrentColoringMenu, KeyType::String},
    {kPropsEnvironmentId, KeyType::Int},
    {kWordToTrace, KeyType::String},
    {kCurrentLevelId, KeyType::Int},
    {kCurrentMembacaLevelId, KeyType::Int},
    {kWordsIndex, KeyType::Int},
    {kLetterRadiusX, KeyType::Float},
    {kLetterPreviousXPos, KeyType::Float},
    {kDummyLetterRadiusX, KeyType::Float},
    {kDummyLetterPreviousXPos, KeyType::Float},
    {kRateCounter, KeyType::Int},
    {kReviewCounter, KeyType::Int},
    {kTotalReviewCounter, KeyType::Int},
    {kReviewClicked, KeyType::Presence},
    {kMessageCounter, KeyType::Int},
    {kTotalMessageCounter, KeyType::Int},
    {kAlreadyShowMessage, KeyType::Int},
    {kLanguage, KeyType::String},
    {kTracingBand, KeyType::String},
    {kLeftHanded, KeyType::Int},
    {kWordsTraced, KeyType::String},
}};

}  // namespace jejak::keys
