/*
 * Computes gain and pitch factors for a positioned voice from its arguments alone, with no state
 * kept between calls. SpatialGain and SpatialPitch take the raw factor from DistanceAttenuation or
 * DopplerFactor and move from 1 towards it by spatialBlend. A blend of 0 returns 1 before any
 * geometry is computed.
 */
#include "engine/audio/AudioMath.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace tc {

float DistanceAttenuation(float distance, float minDistance, float maxDistance, AudioRolloffMode mode) {
  minDistance = std::max(0.0f, minDistance);
  maxDistance = std::max(minDistance, maxDistance);
  if (distance <= minDistance) return 1;
  const float d = std::min(distance, maxDistance);
  switch (mode) {
    case AudioRolloffMode::kLogarithmic:
      // With distances 1 and 500, a voice 4 m away gets 0.25, and one 1000 m away is held at
      // 1/500.
      return minDistance / d;
    case AudioRolloffMode::kLinear:
      // Here maxDistance > minDistance, or distance would have been inside minDistance.
      return 1.0f - (d - minDistance) / (maxDistance - minDistance);
  }
  return 1;
}

float DopplerFactor(const Vector3& sourcePosition, const Vector3& sourceVelocity,
                    const Vector3& listenerPosition, const Vector3& listenerVelocity, float dopplerLevel) {
  if (dopplerLevel <= 0) return 1;
  const Vector3 toListener = listenerPosition - sourcePosition;
  const float distance = glm::length(toListener);
  // Practically at the same point there is no usable direction, and the division below would blow
  // up.
  if (distance < 1e-4f) return 1;
  const Vector3 direction = toListener / distance;
  // The level cancels out in the products below, so each term stays within half of kSpeedOfSound
  // and the divisor cannot reach zero. At level 1, a source approaching a still listener at 34.33
  // m/s gives 343.3 / 308.97, about 1.11.
  const float limit = kSpeedOfSound / (2 * dopplerLevel);                                        // m/s
  const float sourceSpeed = std::clamp(glm::dot(direction, sourceVelocity), -limit, limit);      // towards
  const float listenerSpeed = std::clamp(glm::dot(direction, listenerVelocity), -limit, limit);  // away
  return (kSpeedOfSound - dopplerLevel * listenerSpeed) / (kSpeedOfSound - dopplerLevel * sourceSpeed);
}

float SpatialGain(const VoiceSpatial& spatial, const Vector3& sourcePosition,
                  const Vector3& listenerPosition) {
  const float blend = std::clamp(spatial.spatialBlend, 0.0f, 1.0f);
  if (blend == 0) return 1;
  const float attenuation =
      DistanceAttenuation(glm::distance(sourcePosition, listenerPosition), spatial.minDistance,
                          spatial.maxDistance, spatial.rolloffMode);
  // Blend 0.5 with attenuation 0.2 gives 0.6.
  return 1 + blend * (attenuation - 1);
}

float SpatialPitch(const VoiceSpatial& spatial, const Vector3& sourcePosition, const Vector3& sourceVelocity,
                   const ListenerPose& listener) {
  const float blend = std::clamp(spatial.spatialBlend, 0.0f, 1.0f);
  if (blend == 0) return 1;
  const float doppler = DopplerFactor(sourcePosition, sourceVelocity, listener.position, listener.velocity,
                                      spatial.dopplerLevel);
  return 1 + blend * (doppler - 1);
}

}  // namespace tc
