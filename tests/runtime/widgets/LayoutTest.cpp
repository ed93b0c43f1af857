/*
 * Builds widgets from small XML layouts and checks what comes out: places and sizes, templates and
 * styles, controller pages, classes bound to components, error messages, text fitting, progress
 * bars and transitions. ShowLayout puts the component named main on the stage, and At finds
 * widgets in it by name or path. Tests then change a widget from code and check that the dependent
 * ones follow. Expected positions assume a stage of 720 by 1280. Tests of mistakes capture the
 * log, since loading reports errors there and returns an empty result.
 */
#include "WidgetTesting.h"

using namespace Runtime;
using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Picks up its parts by the index attribute from the layout as soon as it is constructed, so the
// handles can be used once creation returns. The lookup reaches a child nested in a graph, as the
// label is, and a child of another type under the same index makes creation throw std::bad_cast.
struct BoundCard : Container {
    Handle<Controller> pages;
    Handle<TextField> label;
    Handle<Button> action;

    void OnConstruct() override {
        pages = BoundController(0);
        label = BoundChild<TextField>(7);
        action = BoundChild<Button>(2);
    }
};

// Lists the visible texts as "path=text" and checks on the way that each path leads back to the
// field it was given for.
std::vector<std::string> ShownTexts(Container& top) {
    std::vector<std::string> texts;
    for (const auto& [path, field] : Stage::VisibleTexts(top)) {
        EXPECT_EQ(top.FindByPath(path), field);
        texts.push_back(path + "=" + field->PlainText());
    }
    return texts;
}

}  // namespace

TEST(Layout, PlacesWidgetsAgainstTheirFramesAndFollowsThem) {
    Container& top = ShowLayout(R"(<component name='main'>
        <graph name='panel' anchor='center' size='400,200'>
          <graph name='corner' anchor='bottom-right' pos='-10,-10' size='50%,40'/>
          <graph name='body' inset='10,20,30,40'/>
        </graph></component>)");
    Widget &panel = At(top, "panel"), &corner = At(top, "corner"), &body = At(top, "body");
    // The centred panel starts at (160, 540). From its bottom right corner, x = 160 + 400 - 200 -
    // 10 = 350 and y = 540 + 200 - 40 - 10 = 690. Positions of nested widgets are thus in the
    // component's coordinates, not the panel's.
    EXPECT_EQ(corner.Position(), Vec2(350, 690));
    EXPECT_EQ(body.Position(), Vec2(170, 560));
    // The inset reads left, top, right, bottom: 400 - 10 - 30 = 360 and 200 - 20 - 40 = 140.
    EXPECT_EQ(body.Size(), Vec2(360, 140));

    panel.SetSize({200, 200});
    EXPECT_EQ(corner.Size(), Vec2(100, 40));
    panel.SetPosition({0, 0});
    EXPECT_EQ(corner.Position(), Vec2(90, 150));
    panel.SetScale({2, 2});
    // The panel scales about its own centre (100, 100) and takes the corner along. The corner's
    // centre (140, 170) is (40, 70) away, which doubles to (80, 140) and gives (180, 240).
    EXPECT_EQ(corner.CenterOnScreen(), Vec2(180, 240));
    panel.SetVisible(false);
    EXPECT_FALSE(corner.IsOnStage());

    // A widget whose frame is gone stays where it was last placed.
    panel.Dispose();
    RunFrames();
    EXPECT_EQ(corner.Position(), Vec2(90, 150));
}

TEST(Layout, TemplatesStylesAndUsesOverrideInThatOrder) {
    Container& top = ShowLayout(R"(
        <color name='mint' value='#00ff00'/>
        <style name='big' font='50' color='mint'/>
        <template name='sign' words='' tint=''>
          <graph size='300,80'><text name='words' if='{words}' text='{words}' style='big' color='{tint}'/></graph>
        </template>
        <component name='part' size='100,100'><sign words='One' tint='black'/></component>
        <component name='main'>
          <sign name='first' words='Two' size='10,10'/><sign name='blank'/><use name='part' src='part' size='50,60'/>
        </component>)");
    // A graph's children count as the component's own: the first sign adds a graph and a text, the
    // blank one just its graph because "if" drops a text without words, and the use adds one.
    EXPECT_EQ(top.ChildCount(), 4);
    EXPECT_EQ(At(top, "first").Size(), Vec2(10, 10));
    EXPECT_EQ(At(top, "part").Size(), Vec2(50, 60));
    EXPECT_EQ(At<TextField>(top, "words").Look().fontSize, 50);
    // The empty tint leaves the colour of the style in force. In the part below, black overrides
    // it.
    EXPECT_EQ(At<TextField>(top, "words").TextColor(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(At<TextField>(top, "part/words").TextColor(), (Color{0, 0, 0, 1}));
}

TEST(Layout, PagesShowAndOverrideWithoutUndoingWhatCodeSet) {
    Container& top = ShowLayout(R"(<component name='main'>
        <controller name='state' pages='on,off,max'/><controller name='tab' pages='a,b'/>
        <text name='cost' text='Free' hide='max'><when page='off' alpha='0.5'/><when page='max' text='-'/></text>
        <text name='both' text='Both' show='off max tab:1'/>
        <button name='toB' goto='b' size='100,100'/></component>)");
    Controller& state = *top.FindController("state");
    auto& cost = At<TextField>(top, "cost");
    cost.SetText("12");
    // The tab is still on its first page, so "both" stays hidden: it needs "off" or "max" and also
    // page 1 of the tab.
    state.SetPage(1);
    EXPECT_EQ(cost.Alpha(), 0.5f);
    EXPECT_THAT(ShownTexts(top), ElementsAre("cost=12"));

    Tap(At(top, "toB"));
    EXPECT_TRUE(At<Button>(top, "toB").IsSelected());
    state.SetPage(2);
    EXPECT_THAT(ShownTexts(top), ElementsAre("both=Both"));
    // The alpha of page "off" is taken back when the page is left.
    EXPECT_EQ(cost.Alpha(), 1);

    // Hidden by code, the text stays hidden even on a page that would show it.
    cost.SetVisible(false);
    state.SetPage(0);
    EXPECT_THAT(ShownTexts(top), ElementsAre());

    LogCapture log;
    state.SetPage(3);
    // An index past the last page is refused with one error, and the page stays as it was.
    EXPECT_EQ(state.Page(), 0);
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST(Layout, RegisteredClassesAreBoundWhereverTheComponentIsMade) {
    // The url ends in the id of the component, "card1", and not in its name. Registering comes
    // before ShowLayout because the class must be known when the component is built.
    Packages::Register<BoundCard>("ui://testtestcard1");
    Packages::Register<BoundCard>("ui://testtestwrong");
    Container& top = ShowLayout(R"(
        <component name='card' id='card1' size='100,100'>
          <controller name='pages' index='0' pages='a,b'/>
          <graph><text name='label' index='7'/></graph><button index='2'/>
        </component>
        <component name='wrong' id='wrong'><graph index='7'/></component>
        <component name='main'><use name='one' src='card' page='b'/><list name='list' item='card' count='1'/></component>)");
    EXPECT_EQ(At<BoundCard>(top, "one").pages->PageName(), "b");
    EXPECT_EQ(At<BoundCard>(top, "list/0").label, &At<TextField>(top, "list/0/label"));
    EXPECT_TRUE(Packages::CreateAs<BoundCard>("Test", "card")->action);
    // The component exists but is not a BoundCard, so the cast fails. The next line fails earlier,
    // while binding: its child 7 is a graph where a text is asked for.
    EXPECT_THROW(Packages::CreateAs<BoundCard>("Test", "main"), std::bad_cast);
    EXPECT_THROW(Packages::Create("Test", "wrong"), std::bad_cast);

    WidgetPool pool;
    auto card = pool.Take(Packages::ItemUrl("Test", "card"));
    // Kept for comparison alone: taking a card again must hand out the same widget, also after a
    // frame has passed.
    const Widget* first = card.get();
    pool.Return(std::move(card));
    RunFrames();
    EXPECT_EQ(pool.Take("ui://testtestcard1").get(), first);
}

TEST(Layout, MistakesNameTheirFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"<graph fil='white'/>", "no such attribute"},
        {"<graph text='Hi'/>", "not for this kind"},
        {"<graph fill='mauve'/>", "no colour"},
        {"<graph size='wide,3'/>", "expected a number"},
        {"<graph show='nowhere'/>", "no page"},
        {"<graph style='plaid'/>", "no style"},
        {"<gizmo/>", "no widget or template"},
        {"<graph index='1'/><text index='1'/>", "another child"},
        {"<transition><fade target='ghost' to='1'/></transition>", "no such child"},
        {"<button><when page='down' alpha='half'/></button>", "expected a number"},
        {"<graph></text>", "mismatch"},
    };
    for (const auto& [mistake, complaint] : cases) {
        LogCapture log;
        // The cases share a package name, so the package of the last case has to go first.
        Packages::RemoveAll();
        const std::string xml =
            std::string("<package name='Bad'>\n<component name='main'>\n") + mistake + "</component></package>";
        // Some mistakes show when the text is read and others when the component is built. Either
        // step may fail, but just one error may be logged.
        EXPECT_FALSE(Packages::AddText(xml, "Bad.xml") && Packages::Create("Bad", "main")) << mistake;
        EXPECT_THAT(log.errors, ElementsAre(testing::AllOf(HasSubstr("Bad.xml:3: "), HasSubstr(complaint)))) << mistake;
    }
}

TEST(Layout, WhatIsMissingLogsOneErrorThatNamesIt) {
    Container& top = ShowLayout(R"(<component name='main'><loader name='a'/><loader name='b'/></component>
                                   <component name='loop'><use src='loop'/></component>)");
    LogCapture log;
    EXPECT_FALSE(Packages::Add("UI/Z999_none"));
    EXPECT_FALSE(Packages::Create("Test", "com_none"));
    EXPECT_FALSE(Packages::Create("Test", "loop"));
    At<Loader>(top, "a").SetSource("Sprite/none");
    // The same missing picture a second time adds no error; nor does ItemUrl, which answers with
    // an empty string.
    At<Loader>(top, "b").SetSource("Sprite/none");
    EXPECT_EQ(Packages::ItemUrl("Test", "none"), "");
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("UI/Z999_none"), HasSubstr("Test/com_none"),
                                        HasSubstr("contains itself"), HasSubstr("Sprite/none")));
}

TEST(Text, NeverOverflowsItsBox) {
    Container& top = ShowLayout(R"(<component name='main'>
        <text name='line' font='40' wrap='false' size='200,50'/><text name='page' font='40' size='300,150'/></component>)");
    // The samples are a short word, words that can wrap, a long run without spaces, and Chinese
    // text, which has no spaces either.
    for (const char* words : {"Hi", "A rather long sentence for a box", "someone.with.a.name@example.com",
                              "收银台红点变化收银台红点变化"}) {
        for (const char* name : {"line", "page"}) {
            auto& field = At<TextField>(top, name);
            field.SetText(words);
            EXPECT_LE(field.TextSize().x, field.Size().x) << name << ": " << words;
            EXPECT_LE(field.TextSize().y, field.Size().y) << name << ": " << words;
        }
    }
    auto& page = At<TextField>(top, "page");
    page.SetText("Wraps before it shrinks");
    // More than twice the font size in height means several lines; one line shrunk to fit the
    // width would be far lower.
    EXPECT_GT(page.TextSize().y, 80);
}

TEST(Text, ColourTagsTakeNoRoomAndARowStaysCentred) {
    Container& top = ShowLayout(R"(<component name='main'><group layout='row' gap='10' size='400,50'>
        <graph name='icon' size='40,40'/><text name='amount' size='auto,50'/></group></component>)");
    auto& amount = At<TextField>(top, "amount");
    amount.SetText("[1/3] done");
    const float width = amount.Size().x;
    amount.SetText("[color=#53ff3b][1/3][/color] done");
    // Brackets that are no known tag, as in [1/3], stay part of the text.
    EXPECT_EQ(amount.PlainText(), "[1/3] done");
    EXPECT_EQ(amount.Size().x, width);
    // The row holds the icon of 40, the gap of 10 and the text. What is left of 400 is halved: a
    // text 150 wide puts the icon at 100.
    EXPECT_FLOAT_EQ(At(top, "icon").Position().x, (400 - 50 - width) / 2);

    At(top, "icon").SetVisible(false);
    // A hidden child gives up its gap as well, so the text alone sits in the middle.
    EXPECT_FLOAT_EQ(amount.Center().x, 200);
}

TEST(ProgressBar, CutsItsBarDownAndSurvivesOddValues) {
    Container& top = ShowLayout(R"(<component name='main'><bar name='pb' size='220,40' label='percent'>
        <graph name='bar' inset='10'/><text name='title'/></bar></component>)");
    auto& progress = At<ProgressBar>(top, "pb");
    // Full width is 220 - 10 - 10 = 200, so 5 of 20 gives 50. Values outside the range are cut to
    // its ends, and a maximum of zero or a value that is no number gives an empty bar.
    const std::array<double, 3> cases[] = {{5, 20, 50}, {30, 20, 200}, {-1, 20, 0},
                                           {5, 0, 0},   {NAN, 20, 0},  {1, 2, 100}};
    for (const auto& [value, max, width] : cases) {
        progress.SetValue(value);
        // The width has to follow the maximum too: in the last case 1 is first measured against
        // 20, then against 2, which gives 100.
        progress.SetMax(max);
        EXPECT_EQ(At(top, "pb/bar").Size(), Vec2(width, 20)) << value << "/" << max;
    }
    EXPECT_EQ(At(top, "pb/bar").Position(), Vec2(10, 10));
    EXPECT_EQ(At<TextField>(top, "pb/title").Text(), "50%");
}

// Shows a coin with two transitions. "fly" fades it from 0.2 to 0.4 s, moves it from 0.5 to 1 s
// and marks 1.5 s, with the steps listed out of order on purpose of neither test; "spin" starts by
// itself and turns it once a second without end. The members are initialised from top downwards,
// so top has to stay first.
class TransitionTest : public testing::Test {
protected:
    Container& top = ShowLayout(R"(<component name='main'>
        <graph name='coin' size='10,10'/>
        <transition name='fly' target='coin'>
          <mark at='1.5' label='done'/>
          <fade at='0.2' time='0.2' from='0' to='1'/>
          <move at='0.5' time='0.5' to='0,0' ease='Linear' label='leave' endLabel='land'/>
        </transition>
        <transition name='spin' target='coin' repeat='loop' auto='true'><turn time='1' from='0' to='360' ease='Linear'/></transition>
        </component>)");
    Widget& coin = At(top, "coin");
    Transition& fly = *top.FindTransition("fly");
    std::string heard;
};

TEST_F(TransitionTest, RunsItsStepsHooksAndValuesOnUnscaledTime) {
    Clock::SetTimeScale(3);
    for (const std::string label : {"leave", "land", "done"})
        fly.SetHook(label, [this, label] { heard += label + " "; });
    // Replaces the end point "0,0" that the layout gives the move.
    fly.SetValue("land", {200, 100});
    // The transition must already count as stopped when its end callback runs, or "early" is
    // heard.
    fly.Play([this] { heard += fly.IsPlaying() ? "early" : "end"; });
    // The starting alpha applies at once, although the fade begins at 0.2 s.
    EXPECT_EQ(coin.Alpha(), 0);

    RunSeconds(0.75);
    // Halfway through the linear move, 0.25 of 0.5 s. On the tripled clock the whole transition
    // would be over by now.
    EXPECT_NEAR(coin.Position().x, 100, 8);
    EXPECT_EQ(heard, "leave ");
    RunSeconds(1.5);
    EXPECT_EQ(coin.Position(), Vec2(200, 100));
    EXPECT_EQ(heard, "leave land done end");
    // After 2.25 s the spin has made two turns and a quarter; the tolerance covers about a frame.
    EXPECT_NEAR(coin.Rotation(), 90, 8);
}

TEST_F(TransitionTest, AHookMayDisposeItsOwnWindow) {
    const Handle<Transition> handle = fly;
    fly.SetHook("leave", [this] { top.Dispose(); });
    fly.SetHook("done", [this] { heard += "done"; });
    fly.Play([this] { heard += "end"; });
    RunSeconds(2);
    // Disposing the window ends the transition that fly refers to, so from here on the test asks
    // the handle and not the reference. Later hooks and the end callback stay silent.
    EXPECT_FALSE(handle);
    EXPECT_EQ(heard, "");
}
