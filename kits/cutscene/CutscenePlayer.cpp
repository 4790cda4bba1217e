/*
 * Advances a clock in Update and poses the scene from it. ApplyAt places the camera through Sample
 * and picks the caption, depending on the given time alone; Start uses it to show the opening
 * frame even when playback waits for Play. Reaching duration() ends playback for good.
 */
#include "kits/cutscene/CutscenePlayer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace tc {
namespace {

// Catmull-Rom through the keys, so the camera neither stops nor turns sharply at a key.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float u) {
  const float u2 = u * u;
  const float u3 = u2 * u;
  // Gives p1 at u = 0 and p2 at u = 1; p0 and p3 shape only the tangents.
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
}

}  // namespace

CameraKey CutscenePlayer::Sample(const std::vector<CameraKey>& path, float t) {
  if (path.empty()) return {};
  if (t <= path.front().time || path.size() == 1) return path.front();
  if (t >= path.back().time) return path.back();
  // The checks above leave t before the last key, so the search stops with i + 1 still a valid
  // index.
  size_t i = 0;
  while (i + 1 < path.size() && path[i + 1].time <= t) ++i;
  const CameraKey& a = path[i];
  const CameraKey& b = path[i + 1];
  // At either end of the path the end key stands in for its missing neighbour.
  const CameraKey& before = path[i == 0 ? 0 : i - 1];
  const CameraKey& after = path[std::min(i + 2, path.size() - 1)];
  const float span = b.time - a.time;
  // With keys at 2 s and 6 s, t = 3 gives u = 0.25.
  const float u = span > 0 ? (t - a.time) / span : 1.0f;
  CameraKey k;
  k.time = t;
  k.position = CatmullRom(before.position, a.position, b.position, after.position, u);
  k.lookAt = CatmullRom(before.lookAt, a.lookAt, b.lookAt, after.lookAt, u);
  return k;
}

float CutscenePlayer::duration() const {
  float d = cameraPath.empty() ? 0.0f : cameraPath.back().time;
  for (const CaptionKey& c : captions) d = std::max(d, c.end);
  return d;
}

void CutscenePlayer::Start() {
  ApplyAt(0);
  if (playOnStart) Play();
}

void CutscenePlayer::Play() {
  // A finished timeline does not restart.
  if (!finished_) playing_ = true;
}

void CutscenePlayer::Pause() { playing_ = false; }

void CutscenePlayer::Update() {
  if (!playing_) return;
  time_ = std::min(time_ + Time::deltaTime(), duration());
  ApplyAt(time_);
  if (time_ >= duration()) {
    playing_ = false;
    finished_ = true;
    // Runs last, with the flags already set, so the callback sees the player as finished.
    if (onFinished) onFinished();
  }
}

void CutscenePlayer::ApplyAt(float t) {
  if (cameraRig && !cameraPath.empty()) {
    const CameraKey k = Sample(cameraPath, t);
    cameraRig->SetPosition(k.position);
    // A point at the camera's own position gives no direction, so the rig keeps its rotation.
    if (k.lookAt != k.position) cameraRig->LookAt(k.lookAt);
  }
  if (!caption) return;
  std::string shown;
  for (const CaptionKey& c : captions) {
    // The end is exclusive, so back-to-back captions do not overlap; where spans do, the later
    // entry wins.
    if (t >= c.start && t < c.end) shown = c.text;
  }
  caption->text = shown;
}

}  // namespace tc
