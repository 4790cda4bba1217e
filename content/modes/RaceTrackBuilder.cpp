#include "content/modes/RaceTrackBuilder.h"

#include <string>

#include "content/Catalogue.h"
#include "content/city/CityLayout.h"
#include "content/modes/ModeProps.h"
#include "content/modes/RaceTrack.h"
#include "content/vehicles/CarModel.h"
#include "content/vehicles/CarPrefab.h"
#include "content/vehicles/TrafficCar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/GameTags.h"
#include "game/missions/InfoItem.h"
#include "game/missions/PositionManager.h"
#include "game/missions/RaceEndPoint.h"
#include "game/missions/RaceGrid.h"
#include "game/missions/RaceStartCounter.h"
#include "game/missions/RacerPace.h"
#include "game/npc/AIVehicle.h"
#include "game/npc/Node.h"
#include "game/npc/NodeAssigneHandler.h"
#include "game/npc/NodeCounter.h"
#include "game/ui/GameUI.h"
#include "game/ui/WorldLabel.h"

namespace tc {
namespace {

constexpr float kCheckPointHeight = 4;     // m, the trigger's height
constexpr float kCheckPointDepth = 2;      // m along the road on a straight
constexpr float kCheckPointLift = 1.5f;    // m, the trigger's middle above the road
constexpr float kBarrierHeight = 1.1f;     // m
constexpr float kBarrierThickness = 0.6f;  // m
constexpr float kGantryHeight = 5.5f;      // m, the finish banner's underside
constexpr float kLabelFontSize = 30;       // canvas units
constexpr float kSlotLineAhead = 2.6f;     // m from a grid slot's middle to its painted line

const Color kBarrierColor(0.85f, 0.12f, 0.1f);
const Color kStripeColor(0.95f, 0.95f, 0.95f);
const Color kGantryColor(0.12f, 0.12f, 0.14f);

// The computer racers: fast models, each in its own colour.
struct RacerLook {
  const char* model;
  Color color;
};
const RacerLook kRacerLooks[RaceTrackBuilder::kComputerRacers] = {{"sports", {0.1f, 0.35f, 0.9f}},
                                                                  {"sports", {0.1f, 0.65f, 0.2f}},
                                                                  {"saloon", {0.95f, 0.8f, 0.1f}},
                                                                  {"hatchback", {0.6f, 0.15f, 0.7f}}};

// Speed units on a straight, one per racer, so the field spreads out.
const float kStraightSpeeds[RaceTrackBuilder::kComputerRacers] = {60, 64, 68, 72};

Quaternion Yaw(float degrees) { return Quat::Euler(0, degrees, 0); }

// A drawn box with no collider: road paint and the gantry's banner.
GameObject* Paint(const std::string& name, Transform* parent, const Vector3& position, const Vector3& size,
                  Color color, float yaw) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform()->SetLocalPosition(position);
  object->transform()->SetLocalRotation(Yaw(yaw));
  object->AddComponent<MeshRenderer>(MeshFactory::Box(size), Material::Create(color));
  return object;
}

GameObject* Volume(const std::string& name, const char* tag, Transform* parent, const Vector3& at,
                   const Vector3& size, float yaw) {
  GameObject* volume = TriggerBox(name, tag, parent, at, size);
  volume->transform()->SetLocalRotation(Yaw(yaw));
  return volume;
}

void BuildBarriers(const RaceTrack& track, Transform* root) {
  int n = 0;
  for (const RaceBarrier& bar : track.barriers) {
    SolidBox("Barrier" + std::to_string(n++), root, bar.position + Vector3(0, kBarrierHeight * 0.5f, 0),
             Vector3(bar.width, kBarrierHeight, kBarrierThickness), kBarrierColor, bar.yaw);
  }
}

// The finish: the line's volume, a way point the racers pass on to checkpoint 1, paint and a gantry.
GameObject* BuildFinish(const RaceTrack& track, Transform* root) {
  const Vector3 line = track.FinishLine();
  const Vector3 ahead = track.DirectionAt(RaceTrack::kFinishAfterPoint);
  const float yaw = CityYawOf(ahead);
  const float width = track.roadWidth;
  GameObject* finish = Volume("RaceFinish", kTagFinishPoint, root, line + Vector3(0, kCheckPointLift, 0),
                              Vector3(width, kCheckPointHeight, kCheckPointDepth), yaw);
  finish->AddComponent<RaceEndPoint>();
  finish->AddComponent<Node>();
  Transform* look = Marker("FinishLook", root, line, yaw)->transform();
  Paint("Stripe", look, Vector3(0, 0.03f, 0), Vector3(width, 0.02f, 1.2f), kStripeColor, 0);
  const float postX = width * 0.5f + 1;  // on the sidewalks
  SolidBox("PostLeft", look, Vector3(-postX, kGantryHeight * 0.5f, 0), Vector3(0.4f, kGantryHeight, 0.4f),
           kGantryColor);
  SolidBox("PostRight", look, Vector3(postX, kGantryHeight * 0.5f, 0), Vector3(0.4f, kGantryHeight, 0.4f),
           kGantryColor);
  Paint("Banner", look, Vector3(0, kGantryHeight + 0.6f, 0), Vector3(2 * postX + 0.4f, 1.2f, 0.3f),
        kStripeColor, 0);
  return finish;
}

// One checkpoint per point, in lap order, numbered in steps; each is the way point of the next.
std::vector<GameObject*> BuildCheckPoints(const RaceTrack& track, Transform* root, GameObject* finish) {
  const std::vector<Vector3> points = track.Points();
  const std::vector<int> lap = track.LapOrder();
  auto* pairing = root->gameObject()->AddComponent<NodeAssigneHandler>();
  std::vector<GameObject*> checkPoints;
  for (size_t k = 0; k < lap.size(); ++k) {
    const int point = lap[k];
    const int number = RaceTrack::CheckPointNumber(static_cast<int>(k));
    // On a corner the volume covers the whole junction, so a car cutting the corner still meets it.
    const bool corner = track.IsCorner(point);
    const Vector3 size(track.roadWidth + 2, kCheckPointHeight,
                       corner ? track.roadWidth + 2 : kCheckPointDepth);
    GameObject* volume = Volume("CheckPoint" + std::to_string(number), kTagNode, root,
                                points[static_cast<size_t>(point)] + Vector3(0, kCheckPointLift, 0), size,
                                CityYawOf(track.DirectionAt(point)));
    auto* counter = volume->AddComponent<NodeCounter>();
    counter->CheckPointNum = number;
    auto* way = volume->AddComponent<Node>();
    way->widthDistance = RaceTrackBuilder::kRacerLaneHalfWidth;
    way->mode = "OnWay";  // the racers may take the whole road, not a lane of it
    way->parentPath = "RaceTrack";
    pairing->nodes.emplace_back(volume);
    pairing->nodeCounters.emplace_back(counter);
    checkPoints.push_back(volume);
  }
  // The chain: each checkpoint leads to the next, the last to the finish line, the line to checkpoint 1.
  for (size_t k = 0; k < checkPoints.size(); ++k) {
    auto* way = checkPoints[k]->GetComponent<Node>();
    way->nextNode = k + 1 < checkPoints.size() ? checkPoints[k + 1] : finish;
    way->previousNode = k > 0 ? checkPoints[k - 1] : finish;
  }
  auto* line = finish->GetComponent<Node>();
  line->nextNode = checkPoints.front();
  line->previousNode = checkPoints.back();
  line->widthDistance = RaceTrackBuilder::kRacerLaneHalfWidth;
  line->mode = "OnWay";
  line->parentPath = "RaceTrack";
  return checkPoints;
}

// A rank label in the HUD's label group, kept over the car.
Text* RankLabel(int index, Transform* labels, Transform* car) {
  if (!labels) return nullptr;
  Text* text = UiFactory::CreateText("RankLabel" + std::to_string(index), labels, "", kLabelFontSize);
  text->alignment = TextAnchor::MiddleCenter;
  text->fontStyle = FontStyle::Bold;
  text->raycastTarget = false;
  text->rectTransform()->sizeDelta = {140, 44};
  auto* follow = text->gameObject()->AddComponent<WorldLabel>();
  follow->target = car;
  follow->graphic = text;
  return text;
}

InfoItem* BuildRacer(int index, const RaceGridSlot& slot, GameObject* finish, GameObject* firstCheckPoint,
                     Transform* labels) {
  const RacerLook& look = kRacerLooks[index % RaceTrackBuilder::kComputerRacers];
  CarModel model;
  if (const CarModel* base = Catalogue::Get().FindCarModel(look.model)) {
    model = *base;
  } else {
    Log::Error("race: car model \"", look.model, "\" is not in the catalogue");
  }
  model.name = "Racer" + std::to_string(index + 1);
  model.color = look.color;
  GameObject* car = BuildCar(model, nullptr, VehicleStatus::AI, false);
  car->transform()->SetPositionAndRotation(slot.position, Yaw(slot.yaw));

  auto* driver = car->GetComponent<AIVehicle>();
  SetUpTrafficDriver(*driver, model);
  driver->SetEnabled(false);     // until "GO"
  driver->isAutoCar = true;      // a racer races: it does not brake for the camera
  driver->maxWidthDistance = 0;  // the first route step takes a fresh line across the road
  // A checkpoint spans the road: passed anywhere across it, however far off its middle the racer's line.
  driver->wayPointWidth = RaceTrackBuilder::kRacerLaneHalfWidth + 1;
  auto* pace = car->AddComponent<RacerPace>();
  pace->driver = driver;
  pace->straightSpeed = kStraightSpeeds[index % RaceTrackBuilder::kComputerRacers];
  pace->wayPointHeight = kCheckPointLift;
  driver->currentNode = finish;
  driver->lastNode = finish;
  driver->nextNode = firstCheckPoint;
  driver->wayMove = WayMove::Right;
  driver->myStatue = "PreviousPoint";
  driver->oneWay = true;

  auto* record = car->AddComponent<InfoItem>();
  record->aIVehicle = driver;
  record->vehicleRigidbody = car->GetComponent<Rigidbody>();
  record->target = firstCheckPoint->transform();
  record->nextNode = firstCheckPoint->transform();  // follow the checkpoints' chain
  record->ShowInfoText = RankLabel(index + 1, labels, car->transform());
  return record;
}

}  // namespace

RaceTrackObjects RaceTrackBuilder::Build(GameController::RacingModeHandler& racing, const RaceTrack& track,
                                         Transform* parent, GameObject* raceHud, GameUI* ui) {
  RaceTrackObjects out;
  GameObject* environment = Marker("RacingEnvironment", parent);
  environment->SetActive(false);
  Transform* root = environment->transform();
  out.environment = environment;
  racing.enviornment = environment;
  racing.envPos = root;

  out.barriers = Marker("RaceBarriers", root);
  BuildBarriers(track, out.barriers->transform());
  if (ui) ui->raceTrackColliderColliders = out.barriers;

  out.finish = BuildFinish(track, root);
  out.checkPoints = BuildCheckPoints(track, Marker("CheckPoints", root)->transform(), out.finish);
  racing.firstCheckPoint = out.checkPoints.front()->transform();

  const std::vector<RaceGridSlot> grid = track.Grid();
  Transform* gridRoot = Marker("RaceGrid", root)->transform();
  for (size_t s = 0; s < grid.size(); ++s) {
    // A line across the road just ahead of each car's nose.
    const Vector3 nose = Yaw(grid[s].yaw) * Vector3(0, 0.03f, kSlotLineAhead);
    Paint("Slot" + std::to_string(s), gridRoot, grid[s].position + nose, Vector3(2.2f, 0.02f, 0.25f),
          kStripeColor, grid[s].yaw);
  }
  racing.playerPos =
      Marker("PlayerSlot", gridRoot, grid.front().position + Vector3(0, 0.2f, 0), grid.front().yaw)
          ->transform();
  racing.player_y = grid.front().yaw;

  Transform* hud = raceHud ? raceHud->transform() : nullptr;
  Transform* labels = hud ? hud->Find("Labels") : nullptr;
  auto* startGrid = gridRoot->gameObject()->AddComponent<RaceGrid>();
  for (int i = 0; i < kComputerRacers && i + 1 < static_cast<int>(grid.size()); ++i) {
    InfoItem* racer =
        BuildRacer(i, grid[static_cast<size_t>(i) + 1], out.finish, out.checkPoints.front(), labels);
    out.racers.push_back(racer);
    startGrid->cars.emplace_back(racer->gameObject());
  }
  for (InfoItem* racer : out.racers) {
    auto* pace = racer->GetComponent<RacerPace>();
    for (InfoItem* rival : out.racers) {
      if (rival != racer) pace->rivals.emplace_back(rival);
    }
  }

  out.countdown = Marker("RaceStart", root)->AddComponent<RaceStartCounter>();
  if (Transform* caption = hud ? hud->Find("Countdown") : nullptr) {
    out.countdown->CounterText = caption->GetComponent<Text>();
  }
  for (InfoItem* racer : out.racers) out.countdown->aiCars.emplace_back(racer->aIVehicle);

  GameObject* ranking = Marker("PositionManager", root);
  ranking->SetActive(false);
  auto* positions = ranking->AddComponent<PositionManager>();
  for (InfoItem* racer : out.racers) positions->allBalls.emplace_back(racer);
  racing.postionManager = ranking;

  if (!raceHud) {
    raceHud = Marker("RaceHUD", parent);
    raceHud->SetActive(false);
  }
  racing.gamePlayUI = raceHud;
  return out;
}

}  // namespace tc
