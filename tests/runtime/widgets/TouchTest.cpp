/*
 * Feeds pointer, wheel, key and text input to widgets and lists and checks who receives it and
 * what changes. Helpers such as Tap and Drag push input and let it be processed, while tests that
 * look at a state in between push the events themselves and call SettleInput. The first fixture
 * counts taps on a button among overlapping widgets, and the second records which items a list
 * renders and picks. Listeners hold references to fixture members and locals, so these must last
 * as long as input can reach the widgets.
 */
#include "WidgetTesting.h"
#include "runtime/input/PointerEvents.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Renderers.h"
#include "runtime/scene/SceneObject.h"

using namespace Runtime;
using namespace Testing;
using testing::ElementsAre;

// Lays out overlapping widgets for the touch tests. The button "buy" covers (100, 700) to (300,
// 800), and the round hole of the hidden veil has the same centre, (200, 750), with a radius of
// 50. SetUp makes each tap on "buy" add one to taps.
class TouchTest : public testing::Test {
protected:
    Container& top = ShowLayout(R"(
        <component name='area'><graph name='gh' fill='clear'/></component>
        <component name='main'>
          <use name='btn_empty' src='area' size='720,600'/>
          <button name='buy' pos='100,700' size='200,100'><graph fill='white'/><text name='title'/></button>
          <button name='music' pos='400,700' size='100,100' toggle='true'/>
          <text name='caption' text='Over everything'/>
          <box name='veil' fill='black/50' hole='gap' visible='false'>
            <graph name='gap' pos='150,700' size='100,100' radius='round'/>
          </box>
          <input name='code' pos='0,1000' size='400,80' maxLength='5'/>
          <input name='pin' pos='0,1100' size='400,80' align='center' prompt='Code'/>
        </component>)");
    Stage& stage = Stage::Instance();
    Button& buy = At<Button>(top, "buy");
    int taps = 0;

    void SetUp() override {
        buy.onTap.Add([this] { ++taps; });
    }
};

TEST_F(TouchTest, ATapNeedsAPressAndAReleaseOnAnEnabledWidget) {
    Input::PushPointerDown({101, 701});
    SettleInput();
    EXPECT_TRUE(buy.IsHeld());
    Input::PushPointerUp({101, 701});
    SettleInput();
    EXPECT_FALSE(buy.IsHeld());
    EXPECT_EQ(taps, 1);

    // A press and a release on different widgets make no tap, in either direction.
    Drag(buy.CenterOnScreen(), {600, 900});
    Drag({600, 900}, buy.CenterOnScreen());
    buy.SetEnabled(false);
    Tap(buy);
    EXPECT_EQ(taps, 1);

    buy.SetEnabled(true);
    // Greying changes the look and leaves the button working, unlike disabling it.
    buy.SetGreyed(true);
    Tap(buy);
    EXPECT_EQ(taps, 2);

    auto& music = At<Button>(top, "music");
    // Adds 10 if the toggle has already switched when listeners run and 100 if it has not; 2 + 10
    // = 12 proves the first.
    music.onTap.Add([&] { taps += music.IsSelected() ? 10 : 100; });
    Tap(music);
    EXPECT_EQ(taps, 12);
}

TEST_F(TouchTest, TheTargetIsTheComponentAndEmptySpaceIsNobodys) {
    auto& area = At<Container>(top, "btn_empty");
    Graph& holder = area.AddChild(MakeWidget<Graph>());
    holder.SetSize({720, 600});
    // The graph lies over the area and shows an object, yet the touch must go to the component
    // around it.
    holder.SetObject(&SceneObject::Create("Effect"));
    Vec2 tappedAt{};
    area.onTap.Add([&](WidgetEvent& event) { tappedAt = event.position; });

    Tap({300, 200});
    EXPECT_EQ(stage.TouchTarget(), &area);
    EXPECT_EQ(tappedAt, Vec2(300, 200));
    Tap({600, 900});
    // No widget covers (600, 900): the area ends at y = 600 and the inputs start at 1000.
    EXPECT_FALSE(stage.IsPointerOnWidget());
}

TEST_F(TouchTest, OneTapReachesBothTheWidgetAndTheWorldUnderIt) {
    struct Stall : PointerHandler {
        std::string tappedThrough;
        bool Wants(PointerEventKind) const override { return true; }
        void OnPointerEvent(PointerEventKind kind, const PointerEvent&) override {
            // Reads the stage's target during the world's click, so the stage must have set it by
            // then.
            if (kind == PointerEventKind::Click) tappedThrough = Stage::Instance().TouchTarget()->Name();
        }
    };
    SceneObject& eye = SceneObject::Create("Eye");
    eye.SetPosition({0, 0, -3});
    eye.AddComponent<Camera>();
    eye.AddComponent<PhysicsRaycaster>();
    eye.AddComponent<InputModule>();
    eye.AddComponent<EventSystem>();
    const Stall& stall = CreatePrimitive(Primitive::Cube).AddComponent<Stall>();
    At(top, "btn_empty").onTap.Add([this] { ++taps; });

    // Inside the area, which ends at y = 600, and close enough to the middle of the screen for the
    // ray to hit the cube.
    Tap({360, 580});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(stall.tappedThrough, "btn_empty");
}

// The mask also hears the tap that goes through its hole, after what lies beneath it.
TEST_F(TouchTest, AMaskStopsTouchesExceptThroughItsHole) {
    Widget& veil = At(top, "veil");
    veil.SetVisible(true);
    std::vector<int> veilTaps;
    // Notes how many taps the button had when the veil heard its own. The final 1 shows that the
    // button was told first.
    veil.onTap.Add([&] { veilTaps.push_back(taps); });
    // On the button but left of the hole, which starts at x = 150, so the veil keeps the tap.
    Tap({120, 750});
    Tap({153, 703});  // In the hole's box, outside its circle.
    EXPECT_EQ(taps, 0);
    Tap({200, 750});
    EXPECT_EQ(taps, 1);
    EXPECT_THAT(veilTaps, ElementsAre(0, 0, 1));
}

TEST_F(TouchTest, AListenerMayDisposeItsWindowWhichStaysTheTargetForThatFrame) {
    // The graph takes the object along when it is disposed, which the last check confirms.
    const Handle<SceneObject> effect = SceneObject::Create("Effect");
    top.AddChild(MakeWidget<Graph>()).SetObject(effect.Get());
    const Handle<Button> handle = buy;
    std::string target;
    buy.onTap.Add([&] {
        top.Dispose();
        // The button must outlive its own listener even though its window has been disposed. After
        // the frame just the handle may be asked.
        buy.SetTitle("Still safe");
        target = stage.TouchTarget()->Name();
    });
    Tap(buy);
    EXPECT_EQ(target, "buy");
    EXPECT_FALSE(handle);
    EXPECT_FALSE(effect);
}

TEST_F(TouchTest, WindowsStackByTheirOrderAndDieWithTheStage) {
    const auto cover = [&](int order) -> Widget& {
        Graph& mask = stage.AddWindow("Layer", order).AddChild(MakeWidget<Graph>());
        // Far larger than the screen, so each mask covers the button wherever it is tapped.
        mask.SetRect({5000, 5000}, {0, 0, 0, 0.75f});
        mask.onTap.Add([this, order] { taps += order; });
        return mask;
    };
    // The higher order is added first, so the result depends on the order number and not on which
    // window came last. A total of 70 also shows that neither the lower mask nor the button heard
    // the tap.
    const Handle<Widget> highest = cover(70);
    cover(20);
    Tap(buy);
    EXPECT_EQ(taps, 70);

    stage.Object().Destroy();
    // Destroy takes effect at the end of a frame. After that the old reference is of no use, so
    // the stage is fetched anew and comes up empty.
    RunFrames(2);
    EXPECT_FALSE(highest);
    EXPECT_EQ(Stage::Instance().Root().ChildCount(), 0);
}

TEST_F(TouchTest, ALongPressTicksAndIsThenNoTap) {
    int ticks = 0, ends = 0;
    buy.LongPress().interval = 0.04f;
    buy.LongPress().onTick.Add([&] { ++ticks; });
    buy.LongPress().onEnd.Add([&] { ++ends; });
    Input::PushPointerDown(buy.CenterOnScreen());
    // Still too short for a long press, so no tick has come yet.
    RunSeconds(0.45);
    EXPECT_EQ(ticks, 0);
    RunSeconds(0.47);
    Input::PushPointerUp(buy.CenterOnScreen());
    // Time goes on after the release to show that ticking has stopped: the count stays near 11 and
    // the end is told once.
    RunSeconds(1);
    EXPECT_NEAR(ticks, 11, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(taps, 0);
}

TEST_F(TouchTest, AStandInIsDraggedAndDroppedOnTheNearestListener) {
    Graph& standIn = stage.Root().AddChild(MakeWidget<Graph>());
    buy.SetDraggable(true);
    buy.onDragStart.Add([&](WidgetEvent& event) {
        event.cancel = true;
        standIn.SetPosition(event.position);
        stage.StartDrag(standIn, event.fingerId);
    });
    // The drop lands over the area, which has no drop listener, and so goes up to the window,
    // which has one.
    standIn.onDragEnd.Add([&](WidgetEvent& event) { stage.Drop(event.position, 42); });
    int dropped = 0;
    top.onDrop.Add([&](WidgetEvent& event) { dropped = event.data.Get<int>(); });

    Drag({200, 750}, {200, 350});
    EXPECT_EQ(standIn.Position(), Vec2(200, 350));
    EXPECT_EQ(buy.Position(), Vec2(100, 700));
    EXPECT_EQ(dropped, 42);
    EXPECT_EQ(taps, 0);
}

TEST_F(TouchTest, AnInputEditsWholeCharactersWhileItHasTheFocus) {
    auto& code = At<TextInput>(top, "code");
    std::vector<std::string> changes;
    code.onChanged.Add([&] { changes.push_back(code.Text()); });
    const auto type = [](std::string_view text, std::initializer_list<Key> keys = {}) {
        Input::PushText(text);
        // Settles the text before the keys are pushed, so that they act on the finished text.
        SettleInput();
        for (const Key key : keys) Input::PushKey(key);
        SettleInput();
    };

    type("ignored");
    Tap(code);
    // Left puts the caret between é and b, and Backspace then removes é as a whole, although it is
    // two bytes long in UTF-8.
    type("aéb", {Key::Left, Key::Backspace});
    type("12345");
    // There is one change for each character. The limit of 5 counts characters, so 4 and 5 are
    // refused and report nothing.
    EXPECT_THAT(changes, ElementsAre("a", "aé", "aéb", "ab", "a1b", "a12b", "a123b"));
    Tap(buy);
    // The tap on the button took the focus away, so this key changes nothing.
    type("", {Key::Backspace});
    EXPECT_EQ(code.Text(), "a123b");
}

TEST_F(TouchTest, TheCaretOfAnEmptyCentredInputStandsBeforeItsPromptNotInsideIt) {
    auto& pin = At<TextInput>(top, "pin");
    const Font& font = WidgetSettings::Instance().TextFont();
    const float size = pin.Look().fontSize, middle = pin.Size().x / 2;
    Tap(pin);
    // The prompt is centred, so its left edge lies half its width before the middle.
    EXPECT_NEAR(pin.CaretX(), middle - font.Measure("Code", size) / 2, 1);

    Input::PushText("12");
    SettleInput();
    // With text in it, the caret follows the last character, half the text's width past the
    // middle.
    EXPECT_NEAR(pin.CaretX(), middle + font.Measure("12", size) / 2, 2);
}

// Offers a column of cells, a flowing grid and a snapping row of pages. Rows are 90 high with a
// gap of 10, so item n starts at 100 * n, the figure most scroll checks build on. The renderer
// notes each index it is called with, and a tap on a cell's button stores its index in picked.
class ListTest : public testing::Test {
protected:
    Container& top = ShowLayout(R"(
        <component name='cell' size='100%,90'><button name='pick'/><text name='label'/></component>
        <component name='tile' size='100,100'/>
        <component name='sheet' size='300,100'/>
        <component name='main'>
          <list name='rows' item='cell' size='400,300' gap='10'/>
          <list name='grid' item='tile' layout='flow' pos='0,400' size='350,300' gap='10'/>
          <list name='pages' item='sheet' layout='row' snap='true' pos='0,800' size='300,100' count='3'/>
        </component>)");
    List& rows = At<List>(top, "rows");
    std::vector<int> rendered;
    int picked = -1;

    void SetUp() override {
        rows.itemRenderer = [this](int index, Container& cell) {
            rendered.push_back(index);
            cell.Child<TextField>("label")->SetText(std::to_string(index));
            // Set replaces the listener of the last rendering. Cells are reused, so adding would
            // pile up listeners that carry old indices.
            cell.Child("pick")->onTap.Set([this, index] { picked = index; });
        };
    }
};

TEST_F(ListTest, SettingTheCountRendersAtOnceAndReusesCells) {
    rows.SetItemCount(3);
    const Widget* last = rows.Cell(2);
    rows.SetItemCount(1);
    RunFrames();
    rows.SetItemCount(3);
    // Each call renders all items it asks for: three, then one, then three again.
    EXPECT_THAT(rendered, ElementsAre(0, 1, 2, 0, 0, 1, 2));
    EXPECT_EQ(rows.Cell(2), last);
    // Item 2 starts at 200 and its middle is 45 further down.
    EXPECT_EQ(last->CenterOnScreen(), Vec2(200, 245));

    auto& grid = At<List>(top, "grid");
    grid.SetItemCount(4);
    // Three tiles and two gaps take 320 of 350, and the remaining 30 is split, so columns start at
    // 15, 125 and 235. The lone tile of the second line keeps to the first column.
    EXPECT_EQ(grid.Cell(2)->Position(), Vec2(235, 0));
    EXPECT_EQ(grid.Cell(3)->Position(), Vec2(15, 110));
}

TEST_F(ListTest, DraggingScrollsInsteadOfTappingAndSpringsBack) {
    rows.SetItemCount(10);
    EXPECT_EQ(Stage::VisibleTexts(top).size(), 3u);
    Drag({200, 250}, {200, 50});
    RunSeconds(1);
    EXPECT_NEAR(rows.ScrollPosition(), 200, 1);
    EXPECT_EQ(picked, -1);
    // Scrolled by 200, this point is at 250 in the content, inside item 2, which spans 200 to 290.
    Tap({200, 50});
    EXPECT_EQ(picked, 2);
    Tap({200, 350});  // A cell lies here, clipped away.
    EXPECT_EQ(picked, 2);

    // Pulls the list past its top; a second later it has sprung back to 0.
    Drag({200, 10}, {200, 700});
    RunSeconds(1);
    EXPECT_EQ(rows.ScrollPosition(), 0);

    Stage::Reveal(top, "rows/9/pick");
    // Ten cells and nine gaps make 990, less the 300 in view. Two items are shorter than the view,
    // so the position drops to 0 below.
    EXPECT_EQ(rows.ScrollPosition(), 690);
    rows.SetItemCount(2);
    EXPECT_EQ(rows.ScrollPosition(), 0);
}

TEST_F(ListTest, TheWheelScrollsItUnlessScrollingIsOff) {
    rows.SetItemCount(10);
    // A wheel event carries no position, so the pointer has to be over the list first.
    Input::PushPointerMove({200, 100});
    Input::PushWheel(-1);
    RunSeconds(1);
    const float scrolled = rows.ScrollPosition();
    EXPECT_GT(scrolled, 50);

    rows.SetScrollable(false);
    Input::PushWheel(-1);
    Drag({200, 250}, {200, 50});
    RunSeconds(1);
    EXPECT_EQ(rows.ScrollPosition(), scrolled);
}

TEST_F(ListTest, AVirtualListHasCellsOnlyForWhatIsInView) {
    rows.MakeVirtual();
    rows.SetItemCount(5000);
    // Starts in the middle of item 4000. The view of 300 ends at 400350, inside item 4003, so four
    // cells are needed.
    rows.ScrollTo(100 * 4000 + 50);
    EXPECT_EQ(rows.ChildCount(), 4);
    EXPECT_EQ(rows.Cell(0), nullptr);
    // Paths use the index of the item and not the place among the children.
    EXPECT_EQ(Stage::VisibleTexts(top).back().path, "rows/4003/label");
    Tap(At(top, "rows/4001"));
    EXPECT_EQ(picked, 4001);
    for (const int item : {12, 4999}) {
        // Reveal also reaches items that have no cell yet by scrolling to them. Past the last item
        // it returns null.
        Tap(*Stage::Reveal(top, "rows/" + std::to_string(item) + "/pick"));
        EXPECT_EQ(picked, item);
    }
    EXPECT_EQ(Stage::Reveal(top, "rows/5000"), nullptr);

    rendered.clear();
    rows.SetItemCount(2);
    EXPECT_THAT(rendered, ElementsAre(0, 1));
    rows.SetItemCount(0);
    EXPECT_EQ(rows.ChildCount(), 0);
}

TEST_F(ListTest, ASnappingListRestsOnAWholeCellAndSaysSo) {
    auto& pages = At<List>(top, "pages");
    std::vector<int> restedOn;
    pages.onScrollEnd.Add([&] { restedOn.push_back(pages.FirstItemInView()); });
    // The first drag covers 80 of 300, so the list falls back to page 0 and still reports its
    // rest. The second covers 200, more than half, and goes on to page 1 at 300.
    for (const float to : {200.f, 80.f}) {
        Drag({280, 850}, {to, 850});
        RunSeconds(1);
    }
    EXPECT_THAT(restedOn, ElementsAre(0, 1));
    EXPECT_EQ(pages.ScrollPosition(), 300);
}
