// The magic casts of RopeThrowController. Until the effects are built each cast only says so in the log.
#include "engine/core/Log.h"
#include "game/player/RopeThrowController.h"

namespace tc {

void RopeThrowController::LaserOrBallThrow() { Log::Info("magic: not built yet"); }

void RopeThrowController::AreaMagicThrow() { Log::Info("magic: not built yet"); }

void RopeThrowController::SpawningDelayBall() { Log::Info("magic: not built yet"); }

void RopeThrowController::SpawningDelayArea() { Log::Info("magic: not built yet"); }

}  // namespace tc
