#pragma once
// The one table of the game's persistent keys: every key of the settings store, spelled
// exactly (case and spaces count), with its type, what a reader gets while it is absent,
// and who writes it. Readers of an absent key get 0, 0.0 or "" (see settings_store.h);
// "first value" names the component that writes another value when it finds the key
// missing. A presence key matters only through HasKey.
//
// Composed keys join literal pieces with decimal numbers (no leading zeros, '-' for
// negatives) and, for items, an item type name ("Owl", "Hat", "Hand").
#include <array>
#include <string>
#include <string_view>

namespace jejak::keys {

enum class KeyType { Int, Float, String, Presence };

// ---- Star wallet and mascot items ------------------------------------------------------

/// int, never below 0. First value 100, written by StarManager on start; StarManager writes
/// every change and saves. Read by StarManager, UnlockSkinButton (star prices).
inline constexpr std::string_view kTotalStarCollected = "Total Star Collected";
inline constexpr int kFirstRunTotalStar = 100;

/// The item type names, as the item type enumeration names them.
inline constexpr std::array<std::string_view, 3> kItemTypeNames{"Owl", "Hat", "Hand"};

/// itemType + " Skin Id " + n: presence (int 1), item n of that type is owned. Written by
/// UnlockSkinButton on unlock, and for item 0 of each type by every shop button on start.
std::string SkinIdKey(std::string_view itemType, int n);
/// "Current " + itemType + " Skin Id": int, the item the owl wears (absent: item 0).
/// Written by UnlockSkinButton; read by PlayerSkin.
std::string CurrentSkinIdKey(std::string_view itemType);
/// "Remaining Price - Owl Skin " + n: int, adverts still to watch for item n of any type
/// (the text says Owl for every type). Written by UnlockSkinButton; never read.
std::string RemainingPriceOwlSkinKey(int n);
/// int, highest level reached (absent: 0). Read by UnlockSkinButton for level prices;
/// nothing writes it yet.
inline constexpr std::string_view kHighestLevel = "Highest Level";

// ---- Sound -----------------------------------------------------------------------------

/// presence (int 1): the first-run sound defaults below were written. SoundController.
inline constexpr std::string_view kFirstTime = "First Time";
/// float 0..1. First value the controller's MusicVolume; SoundController (and its slider).
inline constexpr std::string_view kMusicVolume = "Music Volume";
inline constexpr float kDefaultMusicVolume = 0.8f;
/// float 0..1. First value the controller's SfxVolume; SoundController (and its slider).
/// Read for every clip; a clip played before the first write plays at 0.0.
inline constexpr std::string_view kSfxVolume = "Sfx Volume";
inline constexpr float kDefaultSfxVolume = 1.0f;
/// int, first value 1, written once by SoundController; no behaviour depends on it.
inline constexpr std::string_view kMusicStatus = "Music Status";
/// int, first value 1, written once by SoundController; no behaviour depends on it.
inline constexpr std::string_view kSfxStatus = "Sfx Status";
/// int (absent: 0), index of the chosen clip. PlayAudio.SetAudioClipId.
inline constexpr std::string_view kAudioClipId = "Audio Clip Id";

// ---- Navigation and hand-off between scenes --------------------------------------------

/// string, the level map to go back to. Each map scene controller on start.
inline constexpr std::string_view kCurrentScene = "Current Scene";
/// string, the scene to go back to; nothing writes it yet. Read by BackButton, LoadScene.
inline constexpr std::string_view kCurrentColoringMenu = "Current Coloring Menu";
/// int, the scenery set of the tracing scene; 4 means one at random. Map scene controllers.
inline constexpr std::string_view kPropsEnvironmentId = "Props Environment Id";
inline constexpr int kRandomPropsEnvironment = 4;
/// string, the word to trace. ButtonLevelSelectionClick, ButtonLevelSelectionClickNewUnlockable.
inline constexpr std::string_view kWordToTrace = "Word To Trace";
/// int, the level id being traced (per-level keys). ButtonLevelSelectionClick.
inline constexpr std::string_view kCurrentLevelId = "Current Level Id";
/// int, the reading level id being played (per-level keys). MembacaButtonLevelSelectionClick.
inline constexpr std::string_view kCurrentMembacaLevelId = "Current Membaca Level Id";
// The level index chosen on a file-based map lives under the key named by the map's
// LevelSelectionUnlock::playerPrefName (int, scene content).
/// int, position in the tracing scene's word list. GameManagerSukuKata.NextWords, SetWordIndex.
inline constexpr std::string_view kWordsIndex = "Words Index";
/// float, layout of the traced letters. GameManagerSukuKata.
inline constexpr std::string_view kLetterRadiusX = "Letter Radius X";
inline constexpr std::string_view kLetterPreviousXPos = "Letter Previous X Pos";
/// float, layout of the placeholders. GameManagerSukuKata.
inline constexpr std::string_view kDummyLetterRadiusX = "Dummy Letter Radius X";
inline constexpr std::string_view kDummyLetterPreviousXPos = "Dummy Letter Previous X Pos";

// ---- Per-level keys of the older maps --------------------------------------------------

/// The marker string written for an always-open level ("Level " + id = "unlock").
inline constexpr std::string_view kUnlockMarker = "unlock";
/// The marker string written for a completed level.
inline constexpr std::string_view kCompletedMarker = "true";

/// "Level " + id: presence, level id is open. LevelUnlock ("unlock"), GameManagerSukuKata (int 1).
std::string LevelKey(int id);
/// "Level " + id + " completed": presence (string "true"). GameManagerSukuKata.
std::string LevelCompletedKey(int id);
/// "Level " + id + " total star": int 0..3, best rating; LevelUnlock writes 0 when missing.
std::string LevelTotalStarKey(int id);
/// "Membaca Level " + id: presence. MembacaLevelUnlock ("unlock"), MembacaHurufJawi (int 1).
std::string MembacaLevelKey(int id);
/// "Membaca Level " + id + " completed": presence (string "true"). MembacaHurufJawi.
std::string MembacaLevelCompletedKey(int id);
/// "Membaca Level " + id + " total star": int 0..3, last rating; MembacaLevelUnlock writes 0.
std::string MembacaLevelTotalStarKey(int id);
/// fileName + " Level " + index + " stars paid": int 0..3, the stars of level `index` of the
/// file-based map `fileName` that the wallet has been paid for. Written with the payment, in the
/// same commit, before the map's star file: a map whose star file is behind it (the game stopped
/// between the two) is brought up to it when the map next starts (LevelSelectionUnlock).
std::string LevelStarsPaidKey(std::string_view fileName, int index);
/// "Own Word " + id: string, the letter codes of the own word traced as level id (ids from
/// OwnWordShelf::firstLevelId up, one per word). OwnWordShelf, when the word on its go button changes.
std::string OwnWordKey(int id);
/// "Own Word Spelling " + Rumi text (lower case, é kept, one space between words): string, the letter
/// codes a parent spelled that text with on the Jawi keys ("" or absent: none). PetaPerkataanSendiri.
std::string OwnWordSpellingKey(std::string_view rumi);

// ---- Album records of the single-letter mode (id: 1-based album id) --------------------

/// "Shape-" + id + "-Stars": int 0..3. DataManager.SaveShapeStars.
std::string ShapeStarsKey(int id);
/// "Shape-" + id + "-isLocked": int 1 locked, 0 open (absent: locked; letter 1 always open).
/// DataManager.SaveShapeLockedStatus.
std::string ShapeIsLockedKey(int id);
/// "Shape-" + id + "-Path-" + from + "-" + to: string "r,g,b,a" (absent: untraced, white).
/// DataManager.SaveShapePathColor.
std::string ShapePathKey(int id, int from, int to);

// ---- Prompts and counters --------------------------------------------------------------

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

// ---- Every key that is not composed, with its type (tools, checks)
// ----------------------------------------------

struct FixedKey {
  std::string_view name;
  KeyType type;
};

inline constexpr std::array<FixedKey, 26> kFixedKeys{{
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
}};

}  // namespace jejak::keys
