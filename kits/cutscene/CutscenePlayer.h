#pragma once
// A small timeline player for cut-scenes: a camera path (keyed placements the camera glides through with
// eased, continuous motion), captions shown over given spans, and an end action run once when the
// timeline reaches its end. It plays on game time, so it stands still at time scale 0, and Pause() holds
// it where it is (the intro's loaders pause it while the next scene loads).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace tc {

class Text;
class Transform;

struct CameraKey {
  float time = 0;             // s from the start
  Vector3 position{0, 0, 0};  // m, world
  Vector3 lookAt{0, 0, 1};    // m, world: the point the camera faces
};

struct CaptionKey {
  float start = 0;  // s
  float end = 0;    // s
  std::string text;
};

class CutscenePlayer : public Behaviour {
  TC_COMPONENT(CutscenePlayer)

 public:
  Ref<Transform> cameraRig;           // moved along the path
  Ref<Text> caption;                  // shows the caption of the moment, empty between captions
  std::vector<CameraKey> cameraPath;  // ascending times
  std::vector<CaptionKey> captions;
  bool playOnStart = true;
  std::function<void()> onFinished;  // run once, when the time reaches duration()

  void Start() override;
  void Update() override;

  void Play();
  void Pause();
  bool isPlaying() const { return playing_; }
  bool finished() const { return finished_; }
  float time() const { return time_; }  // s
  // The last key's time (s), or the last caption's end if later.
  float duration() const;

  // The camera placement of the path at time t (s), clamped to the path's ends.
  static CameraKey Sample(const std::vector<CameraKey>& path, float t);

 private:
  void ApplyAt(float t);

  float time_ = 0;
  bool playing_ = false;
  bool finished_ = false;
};

}  // namespace tc
