/*
 * Packs the component's fields into tween parameters and lets the world's Tweens service run them,
 * keeping only a handle. Playback methods go through State, which creates the tween on first use;
 * IsPlaying reads the handle alone and creates nothing.
 */
#include "platform/tween/tween_animation.h"

#include "platform/core/node.h"
#include "platform/core/world.h"

namespace platform {

TweenParams TweenAnimation::Params() const {
  TweenParams params;
  params.kind = kind;
  params.start = isRelative    ? TweenStart::Relative
                 : fromCurrent ? TweenStart::FromCurrent
                               : TweenStart::Absolute;
  switch (kind) {
    case TweenKind::Move:
    case TweenKind::LocalMove:
    case TweenKind::Scale:
      params.from = Pack(from);
      params.to = Pack(to);
      break;
    case TweenKind::Rotate:
      params.from = Pack(from.z);
      params.to = Pack(to.z);
      break;
    case TweenKind::Color:
      params.from = Pack(fromColor);
      params.to = Pack(toColor);
      break;
    case TweenKind::Fade:
      params.from = Pack(fromAlpha);
      params.to = Pack(toAlpha);
      break;
  }
  params.duration = duration;
  params.speedBased = speedBased;
  params.delay = delay;
  params.ease = ease;
  params.loops = loops;
  params.loopType = loopType;
  params.id = id;
  params.stepRate = stepRate;
  return params;
}

Tween& TweenAnimation::State() {
  if (!tween_.IsValid() && !IsDestroyed()) {
    // Callbacks hold a Ref so that they do nothing once the component is gone. The first runs
    // before a play from the beginning resets, picking up edited fields.
    Ref<TweenAnimation> self(this);
    tween_ = GetWorld().Get<Tweens>().CreateAuthored(GetNode(), *this, Params(), [self] {
      if (TweenAnimation* a = self.Get()) a->tween_.Configure(a->Params());
    });
    // A negative time fires when the play ends, which leaves the tween's single OnComplete slot
    // free for callers.
    tween_.AddCue(-1, [self] {
      if (TweenAnimation* a = self.Get()) a->onComplete.Invoke();
    });
  }
  return tween_;
}

void TweenAnimation::OnLoaded() {
  State();
}

void TweenAnimation::OnSceneStart() {
  if (autoPlay) Play();
}

void TweenAnimation::Play() {
  State().Play();
}
void TweenAnimation::Restart() {
  State().Restart();
}
void TweenAnimation::Pause() {
  State().Pause();
}
void TweenAnimation::Rewind() {
  State().Rewind();
}
bool TweenAnimation::IsPlaying() const {
  return tween_.IsPlaying();
}

Tween TweenAnimation::Handle() {
  Tween& t = State();
  // An id changed since the last Configure must reach the tween before tweens::Select compares
  // ids.
  t.SetId(id);
  return t;
}

}  // namespace platform
