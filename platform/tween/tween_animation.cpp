#include "platform/tween/tween_animation.h"

#include "platform/core/node.h"
#include "platform/core/world.h"

namespace platform {

TweenSpec TweenAnimation::Spec() const {
  TweenSpec spec;
  spec.kind = kind;
  spec.start = isRelative    ? TweenStart::Relative
               : fromCurrent ? TweenStart::FromCurrent
                             : TweenStart::Absolute;
  switch (kind) {
    case TweenKind::Move:
    case TweenKind::LocalMove:
    case TweenKind::Scale:
      spec.from = Pack(from);
      spec.to = Pack(to);
      break;
    case TweenKind::Rotate:
      spec.from = Pack(from.z);
      spec.to = Pack(to.z);
      break;
    case TweenKind::Color:
      spec.from = Pack(fromColor);
      spec.to = Pack(toColor);
      break;
    case TweenKind::Fade:
      spec.from = Pack(fromAlpha);
      spec.to = Pack(toAlpha);
      break;
  }
  spec.duration = duration;
  spec.speedBased = speedBased;
  spec.delay = delay;
  spec.ease = ease;
  spec.loops = loops;
  spec.loopType = loopType;
  spec.id = id;
  return spec;
}

Tween& TweenAnimation::State() {
  if (!tween_.IsValid() && !IsDestroyed()) {
    Ref<TweenAnimation> self(this);
    tween_ = GetWorld().Get<Tweens>().CreateAuthored(GetNode(), *this, Spec(), [self] {
      if (TweenAnimation* a = self.Get()) a->tween_.Configure(a->Spec());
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
  t.SetId(id);
  return t;
}

}  // namespace platform
