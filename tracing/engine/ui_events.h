#pragma once
// The tracing scene's button hub: buttons route here, and it reaches the scene's manager.
#include "platform/core/component.h"
#include "platform/core/node.h"

namespace jejak {

class Pencil;
class Pointer;
class TableShape;

class UIEvents : public platform::Component {
 public:
  template <class F>
  void Fields(F&) {}

  void ResetShape();
  void ResetConfirmDialogEvent(platform::Node* button);
  void SpeechClickEvent();
  /// The scene's manager goes on to the next word.
  void NextClickEvent();
  /// Removes every key of the settings store (a progress reset; not saved by itself).
  void ResetGame();
  void LeaveApp();
  void PencilClickEvent(Pencil* pencil);

  // The letter album and the single-letter scene.
  /// An open card: remembers it and opens the single-letter scene. A locked card: nothing.
  void AlbumShapeEvent(TableShape* card);
  void LoadGameScene();
  void LoadAlbumScene();
  /// Shows the pointer's page.
  void PointerButtonEvent(Pointer* pointer);
  /// The single-letter scene's previous letter.
  void PreviousClickEvent();
};

}  // namespace jejak
