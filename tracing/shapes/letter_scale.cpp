/*
 * Sets the node's local scale to half, so repeated calls do not shrink it further.
 */
#include "tracing/shapes/letter_scale.h"

#include "platform/core/node.h"

namespace jejak {

void LetterScale::SetHalfScale() {
  GetNode().SetLocalScale({0.5f, 0.5f, 0.5f});
}

}  // namespace jejak
