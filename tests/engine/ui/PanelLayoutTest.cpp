/*
 * Loads panels from JSON text and checks the widgets built from it, the lookup of widgets by name
 * or path, and the messages for bad data. One layout with each kind of widget is built under a
 * canvas and compared field by field, with the defaults and the colour palette merged in. A second
 * test follows the single error that a layout records when Bind misses. The last one feeds in a
 * table of faulty texts and expects one exact message for each, with the canvas left empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PanelDefinition.h"
#include "engine/ui/PanelLayout.h"
#include "engine/ui/PressControl.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "tests/support/UiFixture.h"

namespace tc::test {
namespace {

// One widget of each kind, a palette, defaults and nesting.
constexpr const char* kLayout = R"({
  "colors": {"accent": [1, 0.5, 0, 1]},
  "defaults": {"button": {"anchor": [0.5, 0], "pivot": "anchor", "color": "accent", "labelSize": 30}},
  "widgets": [
    {"type": "image", "name": "Pause", "stretch": true, "color": [0, 0, 0, 0.5], "shown": false,
     "children": [
      {"type": "text", "name": "Title", "text": "PAUSED", "fontSize": 40, "bold": true,
       "align": "MiddleCenter", "anchor": [0.5, 1], "position": [0, -20], "size": [400, 56]},
      {"type": "text", "name": "Body", "text": ["Two lines,", "one widget."]},
      {"type": "button", "name": "btnResume", "label": "RESUME", "position": [0, 30], "size": [300, 76],
       "wrap": false}
    ]},
    {"type": "group", "name": "Main", "stretch": [10, 20, 30, 40], "children": [
      {"type": "button", "name": "btnResume", "label": "", "anchor": [1, 1], "size": [72, 72],
       "color": [1, 1, 1, 1]},
      {"type": "slider", "name": "Health", "anchor": [0, 1], "size": [300, 24], "min": 0, "max": 100,
       "value": 70, "interactable": false, "fillColor": "accent"},
      {"type": "button", "name": "Strip", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
       "size": [0, 60]},
      {"type": "press", "name": "Gas", "pressedValue": -1, "anchor": [1, 0], "size": [130, 170]},
      {"type": "image", "name": "Fill", "anchorMin": [0, 0], "anchorMax": [1, 0], "size": [0, 4],
       "fill": 0.25, "raycast": false}
    ]}
  ]
})";

class PanelLayoutTest : public UiFixture {
 protected:
  // The fixture base is constructed before this initializer runs, so its setup is complete when
  // the canvas is created.
  Transform* canvas = UiFactory::CreateCanvas("Canvas")->transform();
};

TEST_F(PanelLayoutTest, BuildsEveryWidgetWithItsFieldsDefaultsAndPalette) {
  LoadResult<PanelLayout> built = PanelLayout::Load(kLayout, "ui/test.json", canvas);
  ASSERT_TRUE(built) << built.error();
  PanelLayout& layout = built.value();
  // Only top-level widgets count as roots. The nested ones hang below Pause and Main, which is
  // also why the canvas gets just two children.
  ASSERT_EQ(layout.roots().size(), 2u);
  EXPECT_EQ(canvas->childCount(), 2);

  GameObject* pause = layout.Find("Pause");
  ASSERT_NE(pause, nullptr);
  EXPECT_FALSE(pause->activeSelf()) << "built switched off";
  EXPECT_TRUE(layout.Find("Pause/Title")->activeSelf()) << "only the widget itself is switched off";
  EXPECT_EQ(pause->GetComponent<UiImage>()->color, Vector4(0, 0, 0, 0.5f));
  // A plain "stretch": true pins the anchors to the parent's corners without margins, so the zero
  // sizeDelta means exactly the parent's size.
  const RectTransform* stretched = pause->GetComponent<RectTransform>();
  EXPECT_EQ(stretched->anchorMin, Vector2(0, 0));
  EXPECT_EQ(stretched->anchorMax, Vector2(1, 1));
  EXPECT_EQ(stretched->sizeDelta, Vector2(0, 0));

  // The four stretch numbers are the left, bottom, right and top margins. Right and top come back
  // negative because offsetMax is measured from the upper right anchor: 30 and 40 inwards are -30
  // and -40.
  const RectTransform* inset = layout.Find("Main")->GetComponent<RectTransform>();
  EXPECT_EQ(inset->offsetMin(), Vector2(10, 20));
  EXPECT_EQ(inset->offsetMax(), Vector2(-30, -40));

  Text* title = layout.Bind<Text>("Pause/Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text, "PAUSED");
  EXPECT_EQ(title->fontSize, 40);
  EXPECT_EQ(title->fontStyle, FontStyle::Bold);
  EXPECT_EQ(title->alignment, TextAnchor::MiddleCenter);
  EXPECT_EQ(title->GetComponent<RectTransform>()->pivot, Vector2(0.5f, 0.5f)) << "the centre unless told";
  EXPECT_EQ(title->GetComponent<RectTransform>()->anchoredPosition, Vector2(0, -20));
  // An array of strings is joined with line breaks into one text.
  EXPECT_EQ(layout.Bind<Text>("Pause/Body")->text, "Two lines,\none widget.");

  // The button defaults: pivot on the anchor, the palette's accent, the label's size; its own colour wins.
  Button* resume = layout.Bind<Button>("Pause/btnResume");
  ASSERT_NE(resume, nullptr);
  // This widget gives neither anchor nor pivot. The defaults supply the anchor [0.5, 0], and the
  // word "anchor" as pivot copies that point.
  EXPECT_EQ(resume->GetComponent<RectTransform>()->pivot, Vector2(0.5f, 0));
  EXPECT_EQ(resume->GetComponent<UiImage>()->color, Vector4(1, 0.5f, 0, 1));
  // The label is a child object made for the button; labelSize becomes its font size, and the
  // button's wrap flag is passed on to it.
  const Text* label = resume->transform()->Find("Label")->gameObject()->GetComponent<Text>();
  EXPECT_EQ(label->text, "RESUME");
  EXPECT_EQ(label->fontSize, 30);
  EXPECT_FALSE(label->wrap);
  // Two buttons are called btnResume under different parents, so each one is bound by its path.
  Button* corner = layout.Bind<Button>("Main/btnResume");
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(corner->GetComponent<UiImage>()->color, Vector4(1, 1, 1, 1));
  EXPECT_EQ(corner->GetComponent<RectTransform>()->anchorMin, Vector2(1, 1)) << "its own anchor wins";
  // The word "anchor" is resolved after the widget's own anchor has replaced the default one,
  // which gives [1, 1] and not [0.5, 0].
  EXPECT_EQ(corner->GetComponent<RectTransform>()->pivot, Vector2(1, 1)) << "the default pivot on its anchor";
  EXPECT_EQ(corner->transform()->Find("Label"), nullptr) << "an empty label makes none";
  // Strip states its own pivot because the default word "anchor" needs one pinned anchor, while
  // this widget spans from [0, 0] to [1, 0]. Its name occurs once in the layout, so it is found
  // without a path.
  const RectTransform* strip = layout.Find("Strip")->GetComponent<RectTransform>();
  EXPECT_EQ(strip->anchorMax, Vector2(1, 0)) << "its own anchor box replaces the default's pinned anchor";
  // Both btnResume widgets and Strip are counted, even the one below the switched-off Pause. The
  // press widget is not a button.
  EXPECT_EQ(layout.buttons().size(), 3u);

  Slider* health = layout.Bind<Slider>("Health");
  ASSERT_NE(health, nullptr);
  EXPECT_FALSE(health->interactable);
  EXPECT_EQ(health->maxValue, 100);
  EXPECT_EQ(health->value(), 70);
  // fillColor accepts a palette name as color does, and it lands on the image nested inside the
  // slider.
  EXPECT_EQ(health->transform()->Find("Fill Area/Fill")->gameObject()->GetComponent<UiImage>()->color,
            Vector4(1, 0.5f, 0, 1));
  PressControl* gas = layout.Bind<PressControl>("Gas");
  ASSERT_NE(gas, nullptr);
  EXPECT_EQ(gas->pressedValue, -1);
  UiImage* fill = layout.Bind<UiImage>("Main/Fill");
  ASSERT_NE(fill, nullptr);
  // The layout names no image type; giving "fill" is what makes the image a filled one.
  EXPECT_EQ(fill->type, ImageType::Filled);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.25f);
  EXPECT_FALSE(fill->raycastTarget);
  EXPECT_EQ(fill->GetComponent<RectTransform>()->sizeDelta, Vector2(0, 4));
  // Each Bind above found its widget. The absent Label was asked of the transform, not of the
  // layout, so it leaves no binding error.
  EXPECT_TRUE(layout.bindError().empty()) << layout.bindError();
}

TEST_F(PanelLayoutTest, ABindingMissNamesTheFileAndTheWidget) {
  LoadResult<PanelLayout> built = PanelLayout::Load(kLayout, "ui/test.json", canvas);
  ASSERT_TRUE(built) << built.error();
  PanelLayout& layout = built.value();
  EXPECT_EQ(layout.Find("btnResume"), nullptr) << "a name two widgets carry needs its path";
  EXPECT_EQ(layout.Bind<Button>("btnResume"), nullptr);
  EXPECT_EQ(layout.bindError(), "ui/test.json: widget btnResume: several widgets have this name");
  // The move carries the recorded error along. The reference layout points into the moved-from
  // result, so it must not be used after this line.
  PanelLayout again = std::move(built.value());
  // These two lookups fail for other reasons than the first, yet the first message stays. A caller
  // can therefore bind all its widgets and look at bindError once at the end.
  EXPECT_EQ(again.Bind<Text>("Main/Coins"), nullptr);
  EXPECT_EQ(again.Bind<Text>("Main/Health"), nullptr);
  EXPECT_EQ(again.bindError(), "ui/test.json: widget btnResume: several widgets have this name")
      << "the first miss is kept";
  // A new load starts without an error, which is needed to see the next message. The earlier
  // widgets still hang under the same canvas, but paths are resolved within the new layout alone,
  // so the copies do not make a name ambiguous.
  LoadResult<PanelLayout> fresh = PanelLayout::Load(kLayout, "ui/test.json", canvas);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->Bind<Text>("Main/Coins"), nullptr);
  EXPECT_EQ(fresh->bindError(), "ui/test.json: widget Main/Coins: no such widget");
  LoadResult<PanelLayout> typed = PanelLayout::Load(kLayout, "ui/test.json", canvas);
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->Bind<Text>("Main/Health"), nullptr);
  // The path is found this time; the miss comes from the type, and the message names the type
  // declared in the JSON.
  EXPECT_EQ(typed->bindError(),
            "ui/test.json: widget Main/Health: is a slider, not the kind of widget the code binds");
}

struct BadCase {
  const char* json;
  // The whole text is compared, so wording and punctuation are fixed along with the path.
  const char* error;
};

TEST_F(PanelLayoutTest, BadDataIsOneLineNamingTheFileAndWidgetAndBuildsNothing) {
  // How a message names the place depends on the widget: a nested one gets its path A/B, one
  // without a name its index widgets[1], and a default that is not allowed gets defaults.text. A
  // field unknown to the widget type but written in the defaults is reported at the widget that
  // takes it up, as in the last case.
  const BadCase cases[] = {
      {"{", "ui/bad.json: not valid JSON (at byte 2)"},
      {R"({"widget": []})", "ui/bad.json: widget: unknown field"},
      {R"({"colors": {}})", "ui/bad.json: widgets: missing"},
      {R"({"widgets": [{"type": "group", "name": "A", "children": [{"type": "knob", "name": "B"}]}]})",
       "ui/bad.json: widget A/B: type: unknown widget type \"knob\""},
      {R"({"widgets": [{"type": "group", "name": "A"}, {"type": "text"}]})",
       "ui/bad.json: widget widgets[1]: name: expected a non-empty name"},
      {R"({"widgets": [{"type": "group", "name": "A"}, {"type": "text", "name": "A"}]})",
       "ui/bad.json: widget A: name: a sibling already has this name"},
      {R"({"widgets": [{"type": "image", "name": "A", "colour": [1, 1, 1, 1]}]})",
       "ui/bad.json: widget A: colour: not a field of image widgets"},
      {R"({"widgets": [{"type": "group", "name": "A", "text": "x"}]})",
       "ui/bad.json: widget A: text: not a field of group widgets"},
      {R"({"widgets": [{"type": "image", "name": "A", "color": "accent"}]})",
       "ui/bad.json: widget A: color: no colour named \"accent\""},
      {R"({"widgets": [{"type": "image", "name": "A", "color": [1, 2, 1, 1]}]})",
       "ui/bad.json: widget A: color: expected 4 numbers in 0..1 or a colour name"},
      {R"({"widgets": [{"type": "image", "name": "A", "anchorMin": [0.6, 0], "anchorMax": [0.4, 1]}]})",
       "ui/bad.json: widget A: anchor: anchors must lie in 0..1 with min <= max"},
      {R"({"widgets": [{"type": "image", "name": "A", "stretch": true, "anchor": [0, 0]}]})",
       "ui/bad.json: widget A: anchor: give one of anchor, anchorMin/anchorMax or stretch"},
      {R"({"widgets": [{"type": "image", "name": "A", "stretch": true, "size": [4, 4]}]})",
       "ui/bad.json: widget A: size: a stretched widget takes its size from the parent"},
      {R"({"widgets": [{"type": "image", "name": "A", "stretch": true, "pivot": "anchor"}]})",
       "ui/bad.json: widget A: pivot: \"anchor\" needs one pinned anchor"},
      {R"({"widgets": [{"type": "slider", "name": "A", "min": 5, "max": 5}]})",
       "ui/bad.json: widget A: max: must be above min"},
      {R"({"widgets": [{"type": "slider", "name": "A", "max": 100, "value": 101}]})",
       "ui/bad.json: widget A: value: out of range"},
      {R"({"widgets": [{"type": "text", "name": "A", "align": "Middle"}]})",
       "ui/bad.json: widget A: align: expected UpperLeft, MiddleCenter, LowerRight or the like"},
      {R"({"defaults": {"text": {"name": "X"}}, "widgets": []})",
       "ui/bad.json: defaults.text: name cannot default"},
      {R"({"defaults": {"text": {"colour": [1, 1, 1, 1]}}, "widgets": [{"type": "text", "name": "A"}]})",
       "ui/bad.json: widget A: colour: not a field of text widgets"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.json);
    LoadResult<PanelLayout> built = PanelLayout::Load(c.json, "ui/bad.json", canvas);
    EXPECT_FALSE(built);
    EXPECT_EQ(built.error(), c.error);
    // In some cases a valid group A stands before the bad widget, so a loader that built while it
    // read would leave A here. The cases share one canvas, so a leftover would fail the later ones
    // too.
    EXPECT_EQ(canvas->childCount(), 0) << "nothing is built from bad data";
  }
}

}  // namespace
}  // namespace tc::test
