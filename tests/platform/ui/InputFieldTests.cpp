/*
 * Checks how a text field takes typing, backspaces, focus and text set from code, and how the
 * UTF-8 helpers classify and decode characters. The field tests share a fixture that queues text,
 * keys and touches for the next frame and then steps the engine, so what they expect is the state
 * after that frame. A listener records each reported text, which lets the tests check how often a
 * change is announced as well as the final value. The character tests need no engine and call the
 * helpers directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/WordCharacters.h"
#include "tests/platform/ui/UiFixture.h"

using namespace UI;

namespace {

// A 300×40 field at (100, 100) with its text and placeholder, on a canvas with an event system;
// typing and taps come in through the headless back end.
struct FieldFixture : UiFixture {
  Canvas* Root;
  InputField* Field;
  Text* Shown;
  Text* Hint;
  Engine::GameObject* Other;
  std::vector<std::string> Changes;
  Engine::Subscription Listener;

  FieldFixture() {
    World().Create("EventSystem").Add<EventSystem>();
    Root = &AddCanvas("Canvas");
    auto& rect = AddElement("Field", Root->GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 40});
    rect.GetGameObject().Add<Image>();
    Field = &rect.GetGameObject().Add<InputField>();
    Shown = &AddStretched("Text", rect.GetGameObject()).GetGameObject().Add<Text>();
    Hint = &AddStretched("Placeholder", rect.GetGameObject()).GetGameObject().Add<Text>();
    Hint->SetText("Enter a name");
    Field->SetTextComponent(Shown);
    Field->SetPlaceholder(Hint);
    Other = &AddElement("Other", Root->GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {500, 100}, {40, 40}).GetGameObject();
    // The callback captures this, so a fixture must stay where it was built and not be copied or
    // moved.
    Listener = Field->AddValueChangedListener([this](const std::string& text) { Changes.push_back(text); });
    System.Layout();
  }
  // Hides the base fixture's member of the same name. The cast is unchecked and holds only while
  // the engine runs on a headless back end.
  Engine::HeadlessBackend& Backend() { return static_cast<Engine::HeadlessBackend&>(engine->Backend()); }
  EventSystem& Events() { return *World().FindAll<EventSystem>().front(); }
  // Text and key presses arrive in the same frame. The field applies the text first, then the
  // backspaces, so "ab" with one backspace leaves "a".
  void Type(const std::string& text, int backspaces = 0) {
    Backend().Next().TextInput = text;
    for (int k = 0; k < backspaces; ++k) Backend().Next().KeysDown.push_back(InputField::BackspaceKey);
    Step();
  }
  // Press and release go into separate frames under the same touch id, so they are seen as one
  // touch that begins and then ends.
  void Tap(Engine::Vec2 at) {
    Backend().Next().Touches.push_back({0, Engine::TouchPhase::Began, at, {}});
    Step();
    Backend().Next().Touches.push_back({0, Engine::TouchPhase::Ended, at, {}});
    Step();
  }
  bool HintShown() const { return Hint->GetGameObject().ActiveSelf(); }
};

TEST(InputField, TypedTextReachesOnlyTheFocusedUsableField) {
  FieldFixture f;
  f.Type("lost");
  EXPECT_EQ(f.Field->GetText(), "") << "nothing has the focus yet";

  // The point lies inside the field, which spans x 100 to 400 and y 100 to 140. The earlier "lost"
  // was dropped, not saved up until the field got the focus.
  f.Tap({150, 120});
  EXPECT_TRUE(f.Field->IsFocused());
  f.Type("Бо");
  f.Type("рис\n\t");
  EXPECT_EQ(f.Field->GetText(), "Борис") << "line breaks and tabs are not typed into one line";
  EXPECT_EQ(f.Shown->GetText(), "Борис");
  EXPECT_FALSE(f.HintShown());
  EXPECT_EQ(f.Changes, (std::vector<std::string>{"Бо", "Борис"}));

  f.Events().SetSelected(f.Other);
  f.Type("x");
  EXPECT_EQ(f.Field->GetText(), "Борис") << "the focus went elsewhere";

  // Focus is given back first, so only the group above the field can be what stops the typing.
  f.Field->Focus();
  f.Root->GetGameObject().Add<CanvasGroup>().SetInteractable(false);
  f.Type("x");
  EXPECT_EQ(f.Field->GetText(), "Борис") << "a window that is not interactable takes no typing";
}

TEST(InputField, BackspaceTakesWholeCharactersAndTheLimitCountsCodePoints) {
  struct Case {
    std::string Start;
    int Limit;
    std::string Typed;
    int Backspaces;
    std::string Expected;
  };
  // A limit of 0 means no limit. With "Анн" already full, the typed letter is lost before the
  // backspace runs; the other order would leave "Анa". The literal after \xFF is split because b
  // is a hex digit and would be read into the escape.
  const Case cases[] = {
      {"", 0, "ab", 1, "a"},
      {"Ёж", 0, "", 1, "Ё"},                      // two bytes go with one key
      {"日本", 0, "", 1, "日"},                    // three bytes
      {"a\xF0\x9F\x98\x80", 0, "", 1, "a"},       // four bytes
      {"x", 0, "", 5, ""},                        // more keys than characters
      {"", 3, "Анна", 0, "Анн"},                  // the limit is in characters, not bytes
      {"Анн", 3, "a", 1, "Ан"},                   // typing past the limit is lost, the key still works
      {"", 0, "a\xFF" "b", 0, "a\xEF\xBF\xBD" "b"},  // a broken byte shows as the replacement character
  };
  for (const auto& c : cases) {
    FieldFixture f;
    // Set before the limit, so the starting text is not cut by it.
    f.Field->SetText(c.Start);
    f.Field->SetCharacterLimit(c.Limit);
    f.Field->Focus();
    f.Type(c.Typed, c.Backspaces);
    EXPECT_EQ(f.Field->GetText(), c.Expected) << "start \"" << c.Start << "\", typed \"" << c.Typed << "\"";
  }
}

TEST(InputField, TextFromCodeRunsTheListenersOnChangeAndKeepsTheLimit) {
  FieldFixture f;
  EXPECT_TRUE(f.HintShown());
  f.Field->SetCharacterLimit(4);
  f.Field->SetText("Player");
  f.Field->SetText("Play");
  EXPECT_EQ(f.Field->GetText(), "Play");
  EXPECT_EQ(f.Changes, (std::vector<std::string>{"Play"})) << "the second text is the same once cut";

  // A listener that writes the text back (as a filter does) is heard with the text it set.
  std::vector<std::string> seen;
  // The nested SetText runs inside the notification and the chain ends there, because "AB" has no
  // space and is not rewritten again.
  auto filter = f.Field->AddValueChangedListener([&](const std::string& text) {
    seen.push_back(text);
    if (text.find(' ') != std::string::npos) f.Field->SetText("AB");
  });
  f.Field->Focus();
  // The field is full at four characters, so the space is lost and the four backspaces empty it.
  // They count as one change: the listener hears "" once.
  f.Type(" ", 4);
  f.Type("A B");
  EXPECT_EQ(f.Field->GetText(), "AB");
  EXPECT_EQ(seen, (std::vector<std::string>{"", "A B", "AB"}));
  EXPECT_EQ(f.Shown->GetText(), "AB");

  f.Field->SetText("");
  EXPECT_TRUE(f.HintShown());
  EXPECT_EQ(f.Shown->GetText(), "");
}

TEST(WordCharacters, LettersMarksAndDigitsOfAnyScript) {
  struct Case {
    char32_t C;
    bool Word;
    const char* What;
  };
  // The multiplication sign lies among the Latin-1 letters, so a plain range test would wrongly
  // accept it.
  const Case cases[] = {
      {U'a', true, "Latin"},         {U'Z', true, "Latin capital"}, {U'7', true, "ASCII digit"},
      {U'é', true, "Latin-1"},       {U'ß', true, "sharp s"},       {U'Ж', true, "Cyrillic"},
      {U'ё', true, "Cyrillic small yo"}, {U'Ω', true, "Greek"},    {U'א', true, "Hebrew"},
      {U'ب', true, "Arabic"},        {U'٣', true, "Arabic-Indic digit"}, {U'क', true, "Devanagari"},
      {U'\u093F', true, "Devanagari vowel sign (spacing mark)"},   {U'\u0301', true, "combining acute"},
      {U'日', true, "CJK"},          {U'か', true, "Hiragana"},     {U'한', true, "Hangul"},
      {U'７', true, "fullwidth digit"}, {U'\U00020000', true, "CJK extension B"},
      {U'\U0001D400', true, "mathematical bold A"},
      {U'_', false, "underscore (the filter adds it)"}, {U'.', false, "dot (the filter adds it)"},
      {U' ', false, "space"},        {U'!', false, "exclamation"},   {U'\u00A0', false, "no-break space"},
      {U'×', false, "multiplication sign"}, {U'—', false, "em dash"}, {U'€', false, "euro"},
      {U'\u3000', false, "ideographic space"}, {U'。', false, "ideographic full stop"},
      {U'\U0001F600', false, "emoji"}, {U'²', false, "superscript two (not a decimal digit)"},
      {U'\uFFFD', false, "replacement character"}, {char32_t{0x110000}, false, "beyond Unicode"},
  };
  for (const auto& c : cases) EXPECT_EQ(IsWordCharacter(c.C), c.Word) << c.What;
}

TEST(WordCharacters, DecodingWalksDamagedTextToItsEnd) {
  struct Case {
    std::string Bytes;
    std::u32string Expected;
  };
  // Each byte that cannot be decoded yields one U+FFFD and is stepped over alone, so the overlong
  // two-byte "/" gives two and the three-byte surrogate three.
  const Case cases[] = {
      {"aЖ日\xF0\x9F\x98\x80", U"aЖ日\U0001F600"},
      {"\x80z", U"\uFFFDz"},                        // a stray continuation byte
      {"\xE6\x97", U"\uFFFD\uFFFD"},                // a cut sequence at the end
      {"\xC0\xAF", U"\uFFFD\uFFFD"},                // an overlong "/"
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},      // an encoded surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
  };
  for (const auto& c : cases) {
    std::u32string read;
    // NextCodePoint advances at itself; the loop ends only because it moves forward even on a
    // broken byte.
    for (size_t at = 0; at < c.Bytes.size();) read += NextCodePoint(c.Bytes, at);
    EXPECT_EQ(read, c.Expected);
    EXPECT_EQ(CodePointCount(c.Bytes), c.Expected.size());
  }
}

}  // namespace
