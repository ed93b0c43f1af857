/*
 * Checks the C++ widget classes of the UI bindings against the layout packages they are built
 * from. The fixture registers the bindings and adds the shared packages, while each test adds the
 * packages it needs itself. A visitor handed to VisitBindings creates the components from their
 * layouts and tests their class and field pointers; the other tests create widgets by URL or
 * through CreateInstance. The page constants are checked while compiling, before any test runs.
 */
#include "support/Testing.h"
#include "ui_bindings/Binders.h"
#include "ui_bindings/Catalogue.h"

using namespace Runtime;
using testing::IsEmpty;

namespace {

// How page constants are named: the controller keeps its case only where objects carry copies of them.
static_assert(UI::C503_redeem::com_card::Showstatus_Google_play == 1);
static_assert(UI::G025_card::com_giftWalletIten::ShowStatus_pending == 4);
static_assert(UI::G010_bubblePop_up::com_countdown::Con_type_ == 0);
static_assert(UI::G025_card::btn_source{}.Button_selectedOver_ == 3);

class Bindings : public testing::Test {
protected:
    void SetUp() override {
        // Registration comes before any widget is created, since it decides which class a
        // component gets. A failed ASSERT here keeps the test body from running.
        UI::BindAllPackages();
        for (const char* common : {"UI/A000_common", "UI/A001_commonModule", "UI/A002_bigBackground"}) {
            ASSERT_TRUE(Packages::Add(common));
        }
    }

    // Built with the fixture, before SetUp, so errors logged while the shared packages are added
    // count too.
    Testing::LogCapture log_;
};

struct CreateEach {
    template <class Class, class... Fields>
    void Visit(const std::string& package, const std::string& component, Fields... fields) {
        WidgetPtr<Container> made = Create(package, component);
        const auto* typed = dynamic_cast<Class*>(made.get());
        // A wrong class gives a null typed, and && then makes the field entries false instead of
        // reading through null. Two fields give three entries, so {true, true, false} means the
        // second field is unbound.
        Check(package + "/" + component, {typed != nullptr, (typed && typed->*fields)...});
    }

    static WidgetPtr<Container> Create(const std::string& package, const std::string& component) {
        Packages::Add("UI/" + package);
        return Packages::Create(package, component);
    }

    void Check(const std::string& name, std::initializer_list<bool> found) {
        EXPECT_THAT(found, testing::Each(true)) << name << ": its class, then each of its fields";
        ++classes;
    }

    size_t classes = 0;
};

TEST_F(Bindings, EveryClassIsCreatedFromItsLayoutWithEveryFieldBound) {
    UI::BindAllPackages();  // As after a restart.
    CreateEach visitor;
    UI::VisitBindings(visitor);

    EXPECT_EQ(visitor.classes, 236u);
    // Catches a class registered but not visited, and two classes sharing one URL. It also
    // requires that binding twice adds no second entry.
    EXPECT_EQ(Packages::RegisteredUrls().size(), visitor.classes);
    EXPECT_THAT(log_.errors, IsEmpty());
}

TEST_F(Bindings, AnItemIdSharedByTwoPackagesGivesEachItsOwnClass) {
    ASSERT_TRUE(Packages::Add("UI/C503_redeem"));
    ASSERT_TRUE(Packages::Add("UI/CS613_pp_redeem"));

    // The two URLs differ only in their second character, so the lookup must heed the package part
    // as well as the item.
    EXPECT_TRUE(Packages::CreateFromUrl("ui://r8xxqyvyrog61k")->As<UI::C503_redeem::com_login>());
    EXPECT_TRUE(Packages::CreateFromUrl("ui://r9xxqyvyrog61k")->As<UI::CS613_pp_redeem::com_pp_login>());
}

TEST_F(Bindings, CreateInstanceGivesItsClassOrNothing) {
    using UI::C505_tips::com_tips;
    EXPECT_EQ(com_tips::CreateInstance(), nullptr) << "its package is not added yet";

    ASSERT_TRUE(Packages::Add("UI/C505_tips"));
    EXPECT_TRUE(com_tips::CreateInstance()->com_tipContent->tra_rise);

    // With the plain container registered instead, the component still gets created but is not a
    // com_tips, which must throw rather than give null.
    Packages::Register<Container>(com_tips::URL);
    EXPECT_THROW(com_tips::CreateInstance(), std::bad_cast);
}

}  // namespace
