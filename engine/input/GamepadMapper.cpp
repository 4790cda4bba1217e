/*
 * Each frame FeedInput reads the pad once through the rows, stores the outcome in Row and queues
 * key changes and axis values on the Input. FeedTouch later replays those stored rows to the touch
 * layer without looking at the pad again, so it must run after FeedInput. Rows pair with bindings
 * by index, and whatever a row has raised is remembered there, or in keysHeld_ for keys, until it
 * is let go.
 */
#include "engine/input/GamepadMapper.h"

#include <algorithm>
#include <cmath>

namespace tc {

void GamepadMapper::SetBindings(std::span<const GamepadBinding> bindings) {
  if (bindings.data() == bindings_.data() && bindings.size() == bindings_.size()) return;
  // Must come before the swap, since it looks up axis names in the old table by row index.
  // keysHeld_ is left alone on purpose: the next FeedInput compares against it and sends the
  // missing key ups.
  ReleaseTouch();
  bindings_ = bindings;
  rows_.assign(bindings.size(), Row{});
}

void GamepadMapper::SetTouchHandlers(TouchAxisHandler axis, TouchButtonHandler button, PadLeadHandler lead) {
  // Whatever the old handlers hold belongs to a touch layer that is going away.
  for (Row& row : rows_) {
    row.touchHeld = false;
    row.touchWritten = false;
  }
  touchAxis_ = std::move(axis);
  touchButton_ = std::move(button);
  lead_ = std::move(lead);
}

void GamepadMapper::ReleaseTouch() {
  for (size_t i = 0; i < rows_.size(); ++i) {
    Row& row = rows_[i];
    // The stored name is used because row.alternate may have changed the name the binding would
    // give.
    if (row.touchHeld && touchButton_) touchButton_(row.touchHeldName, false);
    if (row.touchWritten && touchAxis_) touchAxis_(bindings_[i].name, 0.0f);
    row.touchHeld = row.touchWritten = false;
  }
}

bool GamepadMapper::ReadPress(const GamepadBinding& binding, const GamepadState& pad, Row& row) const {
  if (!pad.connected()) return false;
  if (binding.control.isAxis) {
    const float travel = std::abs(pad.Axis(binding.control.axis));
    // Two thresholds stop a trigger near half travel from flickering: 0.4 keeps a held row held
    // but does not start a press.
    return travel > (row.pressed ? kTriggerRelease : kTriggerPress);
  }
  return pad.Held(binding.control.button);
}

bool GamepadMapper::Choose(const GamepadBinding& binding, Row& row) {
  if (!binding.hasAlternate) return false;
  // A chooser bypasses the turn-taking, so nextAlternate stays where it was.
  if (chooser_) return chooser_(binding);
  const bool alternate = row.nextAlternate;
  row.nextAlternate = !alternate;
  return alternate;
}

void GamepadMapper::FeedInput(const GamepadState& pad, Input& input, float unscaledDeltaTime) {
  const float dt = std::max(unscaledDeltaTime, 0.0f);
  std::array<bool, kKeyCodeCount> wanted{};
  std::vector<KeyCode> taps;
  bool used = false;
  for (size_t i = 0; i < bindings_.size(); ++i) {
    const GamepadBinding& binding = bindings_[i];
    Row& row = rows_[i];
    if (binding.feed == PadFeed::Press) {
      const bool held = ReadPress(binding, pad, row);
      // Down and already up again at this read: the button is not held but has its went-down mark.
      // A pad that is lost raises no tap even if that mark is still set.
      const bool tapped = !held && !row.pressed && pad.connected() && !binding.control.isAxis &&
                          pad.WentDown(binding.control.button);
      // The meaning is picked only at the start of a press, so the release frame still sees the
      // same row.alternate.
      if ((held && !row.pressed) || tapped) {
        row.alternate = Choose(binding, row);
        used = true;
      }
      row.pressed = held;
      row.tapped = tapped;
      const auto& keys = row.alternate ? binding.alternateKeys : binding.keys;
      for (const std::optional<KeyCode>& key : keys) {
        if (!key) continue;
        if (held) wanted[static_cast<size_t>(*key)] = true;
        if (tapped) taps.push_back(*key);
      }
      continue;
    }
    const float reading = pad.connected() ? pad.Axis(binding.control.axis) : 0.0f;
    if (reading == 0.0f) {
      row.usedReading = 0.0f;
    } else if (std::abs(reading - row.usedReading) > kStickUse) {
      row.usedReading = reading;
      used = true;
    }
    row.value = binding.feed == PadFeed::Stick ? reading : reading * binding.lookRate * dt;
    if (!binding.name.empty()) input.OnPadAxis(binding.name, row.value);
  }
  for (int k = 0; k < kKeyCodeCount; ++k) {
    const auto i = static_cast<size_t>(k);
    // Compared after all rows are merged, so a key leaves only when no row wants it.
    if (wanted[i] != keysHeld_[i]) input.OnPadKey(static_cast<KeyCode>(k), wanted[i]);
  }
  keysHeld_ = wanted;
  for (KeyCode key : taps) {
    if (wanted[static_cast<size_t>(key)]) continue;  // another row holds it: the press is seen anyway
    input.OnPadKey(key, true);
    input.OnPadKey(key, false);
  }
  if (used) input.OnPadUsed();
}

void GamepadMapper::FeedTouch(InputDevice lastDevice) {
  const bool padLeads = lastDevice == InputDevice::Gamepad;
  if (lead_) lead_(padLeads);
  for (size_t i = 0; i < bindings_.size(); ++i) {
    const GamepadBinding& binding = bindings_[i];
    Row& row = rows_[i];
    if (binding.feed == PadFeed::Press) {
      const std::string_view name = row.alternate ? binding.alternateName : binding.name;
      if (!touchButton_ || name.empty()) continue;
      if (row.pressed && !row.touchHeld) {
        // Stays false when the touch layer has no such button, so no up is sent for it.
        row.touchHeld = touchButton_(name, true);
        row.touchHeldName = name;
      } else if (!row.pressed && row.touchHeld) {
        touchButton_(row.touchHeldName, false);
        row.touchHeld = false;
      }
      if (row.tapped && !row.touchHeld && touchButton_(name, true)) touchButton_(name, false);
      continue;
    }
    if (!touchAxis_ || binding.name.empty()) continue;
    if (padLeads && row.value != 0.0f) {
      row.touchWritten = touchAxis_(binding.name, row.value);
    } else if (row.touchWritten) {
      touchAxis_(binding.name, 0.0f);
      row.touchWritten = false;
    }
  }
}

}  // namespace tc
