/*
 * Gives each object, copies included, a new instance id counting up from 1 and a lifeline of its
 * own, which the destructor marks dead for any holder that remains.
 */
#include "engine/core/Object.h"

namespace tc {
namespace {
int NextInstanceId() {
  static int next = 0;
  return ++next;
}
}  // namespace

Object::Object() : instanceId_(NextInstanceId()), lifeline_(std::make_shared<Lifeline>()) {}

Object::Object(std::string name)
    : name_(std::move(name)), instanceId_(NextInstanceId()), lifeline_(std::make_shared<Lifeline>()) {}

Object::Object(const Object& other)
    : name_(other.name_), instanceId_(NextInstanceId()), lifeline_(std::make_shared<Lifeline>()) {}

Object::~Object() { lifeline_->alive = false; }

}  // namespace tc
