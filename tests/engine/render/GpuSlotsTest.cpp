#include <gtest/gtest.h>

#include <memory>

#include "engine/render/DrawList2D.h"
#include "engine/render/GpuSlots.h"

namespace tc::test {
namespace {

using Slots = GpuSlots<Texture2D, int>;

// The renderer keeps GPU copies by a handle stored in the picture itself; a struct copy carries the handle
// along, and the copy must still get its own GPU copy (or it would draw its original's pixels).
TEST(GpuSlotsTest, AHandleOnlyFindsTheSlotOfItsOwnResource) {
  Slots slots;
  auto original = std::make_shared<Texture2D>();
  Slots::Slot& first = slots.Find(original, original->gpuHandle);
  first.payload = 7;
  first.version = 1;
  EXPECT_EQ(&slots.Find(original, original->gpuHandle), &first);

  auto copy = std::make_shared<Texture2D>(*original);  // same handle inside
  ASSERT_EQ(copy->gpuHandle, original->gpuHandle);
  Slots::Slot& second = slots.Find(copy, copy->gpuHandle);
  EXPECT_NE(&second, &first);
  EXPECT_EQ(second.version, 0u) << "a new slot starts un-uploaded";
  EXPECT_NE(copy->gpuHandle, original->gpuHandle);

  Slots other;  // another renderer (another window, another test)
  EXPECT_EQ(other.Find(original, original->gpuHandle).version, 0u);
}

TEST(GpuSlotsTest, SweepReleasesTheCopiesOfResourcesThatAreGone) {
  Slots slots;
  auto kept = std::make_shared<Texture2D>();
  auto dropped = std::make_shared<Texture2D>();
  slots.Find(kept, kept->gpuHandle).payload = 1;
  slots.Find(dropped, dropped->gpuHandle).payload = 2;
  dropped.reset();
  int released = 0;
  slots.Sweep([&](int& payload) { released += payload; });
  EXPECT_EQ(released, 2);
  EXPECT_EQ(slots.liveCount(), 1u);
  auto fresh = std::make_shared<Texture2D>();
  slots.Find(fresh, fresh->gpuHandle);
  EXPECT_EQ(slots.liveCount(), 2u) << "the freed slot is used again";
  EXPECT_EQ(slots.Find(kept, kept->gpuHandle).payload, 1);
}

}  // namespace
}  // namespace tc::test
