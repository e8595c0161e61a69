/*
 * Keeps a root node across scenes at scene start; a node with a parent only gets a log line.
 */
#include "shell/helpers/dont_destroy.h"

#include "platform/core/node.h"
#include "platform/log/log.h"

namespace jejak {

void DontDestroy::OnSceneStart() {
  if (GetNode().Parent()) {
    platform::log::Write("DontDestroy: " + GetNode().Name() + " is not a root node and stays with its scene");
    return;
  }
  GetNode().KeepAcrossScenes();
}

}  // namespace jejak
