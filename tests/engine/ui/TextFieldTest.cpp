/*
 * Types into text fields and checks their text, their hold on the keyboard, and the order of
 * events and delegate questions. Text arrives by three routes: straight into a field, through
 * `input::keyboardTarget()`, and through the window's input calls, which only reach the field that
 * holds the keyboard. A tap attaches a field and makes it that target; a line break, a tap on
 * another field or removal from the tree detaches it. The fixture records each event together with
 * the field's text at that moment, so the lists of strings show what had already changed.
 */
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextField.h"
#include "tests/engine/ui/WidgetFixture.h"

namespace zavolo {
namespace {

using namespace engine;

// Refuses what it is told to, and notes what it was asked.
class Gatekeeper : public TextFieldDelegate {
public:
    bool refuseAttach = false;
    bool refuseInsert = false;
    bool refuseDelete = false;
    std::vector<std::string> asked;

    // True means no. The field's text is noted as it stands when the question is put, which shows
    // whether the change has been made yet.
    bool onAttach(TextField& field) override { return note("attach " + field.string(), refuseAttach); }
    bool onDetach(TextField& field) override { return note("detach " + field.string(), false); }
    bool onInsert(TextField& field, std::string_view text) override {
        return note(fmt::format("insert {} into {}", text, field.string()), refuseInsert);
    }
    bool onDelete(TextField& field, std::string_view deleted) override {
        return note(fmt::format("delete {} from {}", deleted, field.string()), refuseDelete);
    }

private:
    bool note(std::string what, bool refuse) {
        asked.push_back(std::move(what));
        return refuse;
    }
};

class TextFieldTest : public WidgetTest {
protected:
    TextFieldTest() {
        onStage(field.get());
        field->setContentSize({400, 88});
        field->setPosition(375, 700);
        field->setPlaceholder("Nickname");
        field->onEvent([this](TextFieldEvent event) {
            // Indexed by the value of the event, so the names have to stay in the order of the
            // TextFieldEvent values.
            static constexpr const char* kNames[] = {"attached", "detached", "inserted", "deleted"};
            events.push_back(fmt::format("{} {}", kNames[static_cast<int>(event)], field->string()));
        });
    }

    RefPtr<TextField> field = make<TextField>();
    std::vector<std::string> events;
};

TEST_F(TextFieldTest, EventsComeAfterTheChangeAndTheDelegateIsAskedBefore) {
    Gatekeeper gate;
    field->setDelegate(&gate);
    tap(*field);
    ASSERT_TRUE(field->isAttached());
    EXPECT_EQ(input::keyboardTarget(), field.get());
    input::keyboardTarget()->insertText("ab");
    input::keyboardTarget()->insertText("你");
    // Takes off the whole character, which is three bytes in UTF-8, and not just its last byte.
    input::keyboardTarget()->deleteBackward();
    EXPECT_EQ(field->string(), "ab");
    // The same steps from both sides: an event carries the text after the change, a question the
    // text before it.
    EXPECT_EQ(events, (std::vector<std::string>{"attached ", "inserted ab", "inserted ab你", "deleted ab"}));
    EXPECT_EQ(gate.asked,
              (std::vector<std::string>{"attach ", "insert ab into ", "insert 你 into ab", "delete 你 from ab你"}));

    gate.refuseInsert = true;
    gate.refuseDelete = true;
    field->insertText("c");
    field->deleteBackward();
    EXPECT_EQ(field->string(), "ab");
    // Refused changes leave no event, so the count stays at the four from before.
    EXPECT_EQ(events.size(), 4U);
}

TEST_F(TextFieldTest, ARefusedAttachLeavesTheKeyboardAlone) {
    Gatekeeper gate;
    gate.refuseAttach = true;
    field->setDelegate(&gate);
    tap(*field);
    EXPECT_FALSE(field->isAttached());
    EXPECT_EQ(input::keyboardTarget(), nullptr);
    EXPECT_TRUE(events.empty());
}

TEST_F(TextFieldTest, EnterInsertsNothingAndGivesUpTheKeyboard) {
    tap(*field);
    field->insertText("Lucy");
    // A lone line break is the Enter key: no insert event, and the field lets the keyboard go.
    field->insertText("\n");
    EXPECT_EQ(field->string(), "Lucy");
    EXPECT_FALSE(field->isAttached());
    EXPECT_EQ(input::keyboardTarget(), nullptr);

    tap(*field);
    field->insertText("\r");
    EXPECT_FALSE(field->isAttached());
    tap(*field);
    field->keyHandler()(Key::Enter, KeyPhase::Released);
    EXPECT_TRUE(field->isAttached()) << "Enter gives the keyboard up as it goes down";
    field->keyHandler()(Key::Enter, KeyPhase::Pressed);
    EXPECT_FALSE(field->isAttached());
    // Pasted text keeps what comes before its line break.
    tap(*field);
    // "!" goes in, the line break detaches the field and "more" is dropped. That gives one insert
    // event and then one detach event.
    field->insertText("!\nmore");
    EXPECT_EQ(field->string(), "Lucy!");
    EXPECT_EQ(events, (std::vector<std::string>{"attached ", "inserted Lucy", "detached Lucy", "attached Lucy",
                                                "detached Lucy", "attached Lucy", "detached Lucy", "attached Lucy",
                                                "inserted Lucy!", "detached Lucy!"}));
}

TEST_F(TextFieldTest, TappingAnotherFieldMovesTheKeyboard) {
    TextField* other = onStage(make<TextField>());
    other->setContentSize({400, 88});
    other->setPosition(375, 500);
    tap(*field);
    tap(*other);
    EXPECT_FALSE(field->isAttached());
    EXPECT_TRUE(other->isAttached());
    EXPECT_EQ(input::keyboardTarget(), other);
    input::keyboardTarget()->insertText("x");
    EXPECT_EQ(field->string(), "");
    EXPECT_EQ(other->string(), "x");
    // Only `field` has the recording handler, so what happens to the other field leaves nothing
    // here.
    EXPECT_EQ(events, (std::vector<std::string>{"attached ", "detached "}));
    other->detach();
}

TEST_F(TextFieldTest, TheLimitCountsCharactersAndCutsWhatIsTyped) {
    field->setMaxLength(4);
    tap(*field);
    field->insertText("牌桌");
    // Two characters are in and two more fit, so "abc" is cut to "ab". Counted in bytes, the first
    // two would already have been six.
    field->insertText("abc");
    EXPECT_EQ(field->string(), "牌桌ab");
    // The field is full, so nothing goes in and no event follows.
    field->insertText("d");
    EXPECT_EQ(field->string(), "牌桌ab");
    EXPECT_EQ(events, (std::vector<std::string>{"attached ", "inserted 牌桌", "inserted 牌桌ab"}));
    field->setString("too long for it");
    EXPECT_EQ(field->string(), "too ");
    // This byte cannot occur in valid UTF-8, and the field is at its limit as well.
    field->insertText("\xFF");
    EXPECT_EQ(field->string(), "too ");
    field->detach();
}

TEST_F(TextFieldTest, MasksAndShowsThePlaceholderInItsOwnColour) {
    field->setPasswordEnabled(true);
    field->setString("pa55你");
    // Five characters in seven bytes give five bullets. The mask changes only what is shown, and
    // `string` keeps the real text.
    EXPECT_EQ(field->shownText(), "\u2022\u2022\u2022\u2022\u2022");
    field->setPasswordCharacter("*");
    EXPECT_EQ(field->shownText(), "*****");
    EXPECT_EQ(field->string(), "pa55你");

    field->setString("");
    field->setPlaceholderColor(Color::rgb(0, 0, 255));
    field->setTextColor(Color::rgb(255, 0, 0));
    RecordingCanvas canvas;
    canvas.drawTree(*field);
    ASSERT_EQ(canvas.draws().size(), 1U);
    const auto pixels = canvas.draws()[0].texture->pixels();
    bool blue = false;
    // Looks for one opaque pure blue pixel, four bytes each with red first and alpha last. The
    // text colour is red, so a placeholder drawn in that colour would give none.
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        blue = blue || (pixels[i + 2] == 255 && pixels[i] == 0 && pixels[i + 3] == 255);
    EXPECT_TRUE(blue);
}

TEST_F(TextFieldTest, TheCaretBlinksWhileAttached) {
    EXPECT_FALSE(field->isCaretShown());
    tap(*field);
    EXPECT_TRUE(field->isCaretShown());
    // One frame beyond the blink time puts the check clearly after the switch and not right on it.
    advance(TextField::kBlinkSeconds + Sandbox::kFrame);
    EXPECT_FALSE(field->isCaretShown());
    advance(TextField::kBlinkSeconds);
    EXPECT_TRUE(field->isCaretShown());
    field->insertText("a");
    EXPECT_TRUE(field->isCaretShown());

    // Leaving the tree has to give up the keyboard too, or typing would go on into a field that is
    // no longer shown.
    field->removeFromParent();
    EXPECT_FALSE(field->isAttached());
    EXPECT_EQ(input::keyboardTarget(), nullptr);
}

TEST_F(TextFieldTest, TakesTapsTypingAndEnterFromTheWindowsInput) {
    Scene* scene = make<Scene>();
    const RefPtr<TextField> first = make<TextField>();
    const RefPtr<TextField> second = make<TextField>();
    // 200 points apart and 88 high, so the fields do not overlap and a tap at the centre of one
    // cannot hit the other.
    for (const auto& [each, y] : {std::pair{first, 900.0F}, std::pair{second, 700.0F}}) {
        each->setContentSize({400, 88});
        each->setPosition(375, y);
        scene->addChild(each.get());
    }
    director().runWithScene(scene);
    // The frame comes before the first tap, which needs the scene to be running.
    step();
    const auto fingerTap = [](const TextField& target) {
        input::touchBegan(1, worldCentre(target));
        input::touchEnded(1, worldCentre(target));
    };

    fingerTap(*first);
    input::text("Lucy");
    input::backspace();
    EXPECT_EQ(first->string(), "Luc");
    fingerTap(*second);
    input::text("Bob");
    EXPECT_FALSE(first->isAttached());
    EXPECT_EQ(second->string(), "Bob");
    input::key(Key::Enter, KeyPhase::Pressed);
    EXPECT_FALSE(second->isAttached());
    EXPECT_EQ(input::keyboardTarget(), nullptr);
    // No field holds the keyboard now, so the text goes nowhere and both fields keep what they
    // had.
    input::text("lost");
    EXPECT_EQ(first->string() + second->string(), "LucBob");
}

}  // namespace
}  // namespace zavolo
