/*
 * Checks DI::Make, which turns a list of collaborator types into a factory that resolves them and
 * passes them to the built type's constructor. The order of the listed types has to match the
 * constructor's parameters. The same kind of factory serves FromMethod and BindFactory; in the
 * second case the runtime arguments come before the collaborators. Tests compare addresses to show
 * that the resolved objects themselves were passed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/di/Container.h"
#include "platform/di/IFactory.h"
#include "platform/di/Make.h"
#include "platform/di/ResolveError.h"

namespace {

struct Saves {};
struct Sound {};
struct Gamepad {};

// Required collaborators arrive as references and the optional one as a pointer, since it may be
// null. The menu owns none of them, so they must outlive it.
struct Menu {
  Menu(Saves& saves, Sound& sound, Gamepad* gamepad) : SavesUsed(saves), SoundUsed(sound), GamepadUsed(gamepad) {}
  Saves& SavesUsed;
  Sound& SoundUsed;
  Gamepad* GamepadUsed;
};

TEST(Make, BuildsTheTypeFromItsResolvedCollaboratorsInTheirOrder) {
  DI::Container c;
  c.Bind<Saves>().AsSingle();
  c.Bind<Sound>().AsSingle();
  c.Bind<Menu>().FromMethod(DI::Make<Menu, Saves, Sound, DI::Optional<Gamepad>>()).AsSingle();
  auto& menu = c.Resolve<Menu>();
  EXPECT_EQ(&menu.SavesUsed, &c.Resolve<Saves>());
  EXPECT_EQ(&menu.SoundUsed, &c.Resolve<Sound>());
  EXPECT_EQ(menu.GamepadUsed, nullptr) << "an optional collaborator that is not bound is null";
}

TEST(Make, AnOptionalCollaboratorThatIsBoundIsPassed) {
  DI::Container c;
  c.Bind<Saves>().AsSingle();
  c.Bind<Sound>().AsSingle();
  c.Bind<Gamepad>().AsSingle();
  c.Bind<Menu>().FromMethod(DI::Make<Menu, Saves, Sound, DI::Optional<Gamepad>>());
  // Gamepad is a single, so the pointer the menu received must equal the one resolved here.
  EXPECT_EQ(c.Resolve<Menu>().GamepadUsed, &c.Resolve<Gamepad>());
}

TEST(Make, AMissingCollaboratorFailsTheResolutionAsAHandWrittenMethodWould) {
  DI::Container c;
  c.Bind<Saves>().AsSingle();
  c.Bind<Menu>().FromMethod(DI::Make<Menu, Saves, Sound, DI::Optional<Gamepad>>());
  // Sound is not bound. Optional covers the gamepad alone, so a missing required type still
  // throws.
  EXPECT_THROW(c.Resolve<Menu>(), DI::ResolveError);
}

TEST(Make, CollaboratorsAreResolvedForTheBuiltTypeAsConsumer) {
  DI::Container c;
  c.Bind<Saves>().AsSingle();
  c.Bind<Sound>().AsSingle().WhenInjectedInto<Menu>();
  c.Bind<Gamepad>().AsSingle().WhenInjectedInto<Saves>();  // hidden from the menu
  c.Bind<Menu>().FromMethod(DI::Make<Menu, Saves, Sound, DI::Optional<Gamepad>>());
  auto& menu = c.Resolve<Menu>();  // would throw if the sound were asked for by anyone else
  // The sound is visible to Menu alone, so the comparison has to ask as Menu too; a plain Resolve
  // would throw.
  EXPECT_EQ(&menu.SoundUsed, (&c.ResolveFor<Menu, Sound>()));
  // A binding that exists but is hidden from the consumer counts as not bound: null and no error.
  EXPECT_EQ(menu.GamepadUsed, nullptr);
}

// An interface bound to a type that Make builds.
struct IScreen {
  virtual ~IScreen() = default;
  virtual int Width() const = 0;
};
struct SmallScreen final : IScreen {
  int Width() const override { return 320; }
};

TEST(Make, BuildsADerivedTypeForAnInterfaceBinding) {
  DI::Container c;
  // An empty collaborator list means default construction. The built type differs from the bound
  // one, so it has to be named in Make.
  c.Bind<IScreen>().FromMethod(DI::Make<SmallScreen>()).AsSingle();
  EXPECT_EQ(c.Resolve<IScreen>().Width(), 320);
}

struct Command {
  // Runtime arguments first, collaborators last: the order in which the bound factory passes them.
  Command(std::string scene, int level, Saves& saves) : Scene(std::move(scene)), Level(level), SavesUsed(saves) {}
  std::string Scene;
  int Level;
  Saves& SavesUsed;
};

TEST(Make, AFactoryPassesItsRuntimeArgumentsBeforeTheCollaborators) {
  DI::Container c;
  c.Bind<Saves>().AsSingle();
  // The string and int are supplied at each Create call, so Make lists just the Saves.
  c.BindFactory<Command, std::string, int>(DI::Make<Command, Saves>());
  // The runtime argument types are part of the factory's type and must be repeated exactly to find
  // the binding.
  auto& factory = c.Resolve<DI::IFactory<Command, std::string, int>>();
  auto a = factory.Create("level_3", 3);
  auto b = factory.Create("menu", 0);
  EXPECT_EQ(a->Scene, "level_3");
  EXPECT_EQ(a->Level, 3);
  EXPECT_EQ(b->Scene, "menu");
  // Each Create call builds a new object held by the caller, while the Saves inside it is the
  // container's shared one.
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(&a->SavesUsed, &c.Resolve<Saves>());
}

}  // namespace
