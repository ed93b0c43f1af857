/*
 * Loads models and pictures from the asset folder and checks the scene objects built from them:
 * places, components, animation and effects. For the failure cases a helper swaps a piece of a
 * good model file in memory and loads the result through a store of its own. A captured log then
 * tells whether the loader complained, how often and in what words.
 */
#include "runtime/render/Model.h"

#include "Stagehand.h"
#include "runtime/anim/Animator.h"
#include "runtime/io/Files.h"
#include "runtime/render/Particles.h"
#include "runtime/render/Physics.h"

using namespace Runtime;
using namespace Testing;

namespace {

// The sample stall, with a piece of its file replaced by another of the same length.
std::shared_ptr<SceneTemplate> LoadEdited(const std::string& from, const std::string& to) {
    std::string file = Files::Read(Paths::Assets() / "Sample/Stall.glb").value();
    // Equal length keeps the sizes and offsets stored in the binary file valid, so only the
    // intended damage is met. The piece has to occur in the file: otherwise find returns npos and
    // replace throws.
    file.replace(file.find(from), from.size(), to);
    // Ignores the name it is asked for, so the name given to Load serves only as a label, which
    // turns up in the error text.
    AssetStore store([&](const std::string&) { return std::optional(file); });
    return store.Load<SceneTemplate>("Edited");
}

}  // namespace

TEST(Model, ArrivesWithTheAxesComponentsAndClipsOfItsScript) {
    SceneObject& stall = Resources::Load<SceneTemplate>("Sample/Stall")->Instantiate();
    EXPECT_THAT(stall.Find("WorkPos/0")->Position(), IsNear(Vec3(-0.8f, 0, 0.4f)));
    EXPECT_EQ(stall.Find("Label")->GetComponent<TextRenderer>()->text, "FRUIT");
    EXPECT_NEAR(stall.Find("Body")->GetComponent<BoxCollider>()->WorldBounds().Size().x, 3.5f, 1e-3f);

    RunSeconds(1);
    Animator::PoseAll();
    EXPECT_NEAR(stall.Find("Sign")->EulerAngles().y, 25, 0.5f);

    FlatCamera();
    const Color front = Display::Instance().Capture().At(360, 628), coral = Color::FromRgb(0xFF8A6B);
    // Dividing green and blue by red cancels the brightness of the light and leaves the hue to
    // compare.
    EXPECT_THAT((Vec2{front.g, front.b} / front.r), testing::Truly([&](Vec2 hue) {
                    return glm::distance(hue, {coral.g, coral.b}) < 0.03f;
                }));
}

TEST(Model, EveryEffectShowsSomethingAndHasALength) {
    const LogCapture log;
    // Takes whatever lies in the folder, so a new effect is tested without a change here.
    for (const auto& file : std::filesystem::directory_iterator(Paths::Assets() / "Effect")) {
        SCOPED_TRACE(file.path());
        SceneObject& effect = Resources::Load<SceneTemplate>("Effect/" + file.path().stem().string())->Instantiate();
        RunSeconds(0.3);
        EXPECT_THAT(effect.GetComponentsInChildren<ParticleEmitter>(), testing::Not(testing::IsEmpty()));
        for (const ParticleEmitter* emitter : effect.GetComponentsInChildren<ParticleEmitter>()) {
            EXPECT_TRUE(emitter->settings->picture && emitter->ParticleCount() > 0 && emitter->Duration() > 0);
        }
        // Removes the effect at once, so that effects do not pile up over the loop.
        effect.DestroyNow();
    }
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

TEST(Model, AnUnknownComponentIsNamedAndARegisteredOneAdded) {
    struct Weathervane : Component {};
    const LogCapture log;
    // An unknown component is reported but does not stop the load. Both substitutes have the
    // eleven letters of the name they replace.
    EXPECT_TRUE(LoadEdited("BoxCollider", "Windchime__"));
    EXPECT_THAT(log.errors, testing::ElementsAre(testing::HasSubstr("Edited, node Body: no component Windchime__")));

    // Registration must come before the load that uses the name.
    RegisterModelComponent<Weathervane>("Weathervane");
    EXPECT_TRUE(LoadEdited("BoxCollider", "Weathervane")->Instantiate().Find("Body")->GetComponent<Weathervane>());
}

TEST(Model, ADamagedFileIsRefusedWithOneError) {
    // Damages the file's signature, a link between nodes, a mesh index and two descriptions of
    // stored data, one at a time.
    const std::pair<std::string, std::string> kDamage[] = {
        {"glTF", "text"},
        {R"("children":[1,)", R"("children":[0,)"},
        {R"("mesh":0)", R"("mesh":9)"},
        {R"("type":"VEC3")", R"("type":"MAT4")"},
        {R"("componentType":5126)", R"("componentType":5124)"},
    };
    for (const auto& [from, to] : kDamage) {
        const LogCapture log;
        EXPECT_FALSE(LoadEdited(from, to)) << to;
        // Exactly one error: the first fault ends the load, with no others trailing behind it.
        EXPECT_EQ(log.errors.size(), 1u) << to;
    }
}

TEST(Model, APictureLoadsAsATemplateWithASprite) {
    const auto star = Resources::Load<SceneTemplate>("Particle/star");
    // The sprite is flat, so its depth is 0.
    EXPECT_THAT(star->Root().GetComponent<SpriteRenderer>()->LocalBounds().Size(), IsNear(Vec3(0.64f, 0.64f, 0)));
}
