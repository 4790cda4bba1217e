#include "game/missions/InfoItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/core/GameModes.h"
#include "game/core/GlobalConstant.h"
#include "game/npc/AIContoller.h"
#include "game/npc/AIVehicle.h"
#include "game/npc/Node.h"
#include "game/npc/NodeCounter.h"
#include "game/ui/RankSuffix.h"
#include "game/vehicles/VehicleCamera.h"

namespace tc {

void InfoItem::Start() {
  racing_ = GlobalConstant::Mode == kModeRacing;
  if (!racing_) SetEnabled(false);
}

void InfoItem::Update() {
  if (isPlayer) {
    GlobalConstant::playerRank = postionItem;
  } else if (postionItem != tempPostionItem) {
    tempPostionItem = postionItem;
    if (ShowInfoText) ShowInfoText->text = RankWithSuffix(postionItem);
  }
  if (target) distance = Vec3::Distance(transform()->position(), target->position());
}

void InfoItem::OnTriggerEnter(Collider& other) {
  // Volumes reach disabled behaviours too: a record switched off outside racing must stay out of it.
  if (!racing_ || !enabled()) return;
  if (other.CompareTag(tagNode)) {
    if (auto* checkPoint = other.GetComponent<NodeCounter>()) CheckPointReached(*checkPoint);
  } else if (other.CompareTag(tagFinishPoint)) {
    FinishReached();
  }
}

void InfoItem::CheckPointReached(NodeCounter& checkPoint) {
  nodeCounter = &checkPoint;
  const int number = checkPoint.CheckPointNum;
  const bool inOrder =
      number >= crossCheckPointCounter && number - crossCheckPointCounter <= kMaxCheckPointStep;
  if (isPlayer) {
    GlobalConstant::isWorngWay = !inOrder;
    if (inOrder) crossCheckPointCounter = number;
  } else if (!isFinishedCross && inOrder) {
    // In order too: a racer backing up over the checkpoint behind it (off the grid, over the lap's last
    // one) has not driven the lap.
    crossCheckPointCounter = number;
  }
  if (nextNode && checkPoint.node) {
    if (auto* way = checkPoint.node->GetComponent<Node>(); way && way->nextNode) {
      target = way->nextNode->transform();
    }
  }
}

void InfoItem::FinishReached() {
  if (!isPlayer) {
    // Backing off the grid over the line is no finish: like the player's, a racer's counts past the lap's
    // checkpoints.
    if (isFinishedCross || crossCheckPointCounter <= kFinishAfterCheckPoint) return;
    isFinishedCross = true;
    if (ShowInfoText) ShowInfoText->gameObject()->SetActive(false);
    if (AIVehicle* driver = aIVehicle.Get()) {
      driver->SetEnabled(false);
      // A switched-off driver would leave its last pedal and wheel on the drive train: let go of both.
      driver->AIAccel = 0;
      driver->AISteer = 0;
    }
    if (vehicleRigidbody) vehicleRigidbody->SetDrag(kRacerFinishDrag);
    return;
  }
  if (GlobalConstant::isWorngWay || crossCheckPointCounter <= kFinishAfterCheckPoint) return;
  AIVehicle* driver = aIVehicle.Get();
  // The finish view replaces the driving camera; without one the driving camera stays, never a black screen.
  if (driver && driver->LastCamera) {
    if (AIContoller* traffic = AIContoller::manager.Get(); traffic && traffic->vehicleCamera) {
      traffic->vehicleCamera->gameObject()->SetActive(false);
    }
    driver->LastCamera->SetActive(true);
  }
  GlobalConstant::isGameSuccess = true;
  if (driver) driver->SetEnabled(false);
  if (vehicleRigidbody) vehicleRigidbody->SetDrag(kPlayerFinishDrag);
}

}  // namespace tc
