// The long words of German, Russian, Vietnamese and French in the labels of the shipped
// screens, at the sizes those screens give them: every label fits its box at the size it
// is drawn, and no line starts inside a word.

#include "app/GameContent.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "render/text/FontLibrary.h"
#include "render/text/TextShaper.h"
#include "text/AllLanguages.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace zarnivo {
namespace {

// Positions in every TextList, and the same numbers FontForLanguage takes.
constexpr int kRussian = 1, kFrench = 2, kGerman = 3, kVietnamese = 10;

struct WrapCase {
    const char* path; // in the main screen's prefab
    const TextList* texts;
};

// Follows a path one name at a time: "MesSetting/Panel/TextTitle" makes three Find calls, each on
// the object the last one gave. The first name not found ends the walk with null, and an empty
// path gives the root itself.
GameObject* FindPath(GameObject* root, const std::string& path) {
    std::stringstream parts(path);
    std::string name;
    while (root && std::getline(parts, name, '/')) root = root->Find(name);
    return root;
}

TEST(LabelWrap, LongWordsShrinkAndWrapOnlyBetweenWords) {
    std::string error;
    ASSERT_TRUE(GameContent::Load(ZARNIVO_SOURCE_DIR "/data", error)) << error;
    Scene scene;
    GameObject* main = GameContent::Instantiate("MainGame", scene);
    ASSERT_NE(main, nullptr);
    std::vector<Canvas*> canvases;
    main->GetComponentsInChildren<Canvas>(canvases, true);
    // Set before any rectangle is read, as the label boxes below are meant for a 480 × 800 screen.
    for (Canvas* canvas : canvases) canvas->screenSize = {480, 800};
    FontLibrary fonts;

    const WrapCase cases[] = {
        {"MesSetting/Panel/TextTitle", &AllLanguages::menuSetting},
        {"MesSetting/Panel/RowSensitivity/Caption", &AllLanguages::menuSensitivity},
        {"MesSetting/Panel/RowLevelEffect/Caption", &AllLanguages::menuLevelEffect},
        {"MesSetting/Panel/RowBGMusic/Caption", &AllLanguages::menuBGMusic},
        {"ContainMainGame/ContainUIMenu/ButtonChallenge/TextButChallenge", &AllLanguages::menuChallenge},
        {"ContainMainGame/ContainUIMenu/ButtonMissions/TextButMission", &AllLanguages::menuMissions},
        {"ContainMainGame/ContainUIMenu/ButtonUpVideo/TextButUpVideo", &AllLanguages::menuUpVideo},
        {"ContainMainGame/ContainUIMenu/PanelGetFree/TextNoteGetFree", &AllLanguages::menuGetFree},
    };
    for (const WrapCase& c : cases) {
        GameObject* object = FindPath(main, c.path);
        ASSERT_NE(object, nullptr) << c.path;
        const Text* shipped = object->GetComponent<Text>();
        ASSERT_NE(shipped, nullptr) << c.path;
        const glm::vec2 box = object->GetComponent<RectTransform>()->rect().size();
        for (int language : {kGerman, kRussian, kVietnamese, kFrench}) {
            // A copy keeps the shipped font size and fitting settings while the text changes, and
            // leaves the shipped label as it was for the next language.
            Text label(*shipped);
            label.text = (*c.texts)[static_cast<std::size_t>(language)];
            SCOPED_TRACE(testing::Message() << c.path << ": " << label.text);
            // The body font asks for the regular face; a label with any other font name is
            // measured in bold.
            const bool body = shipped->font == "font-body";
            const Font* font = fonts.Get(FontLibrary::FontForLanguage(language, body), error);
            ASSERT_NE(font, nullptr) << error;
            const ShapedText shaped = TextShaper(fonts).Shape(label.Runs(), *font);
            const int size = TextShaper::FitSize(shaped, label, box);
            // Stops here on a bad size: Arrange gives no lines for a size of zero or less, and the
            // checks below would then pass on nothing.
            ASSERT_GE(size, 6); // still readable
            const TextLines lines = TextShaper::Arrange(shaped, static_cast<float>(size), box.x);
            EXPECT_LE(lines.width(), box.x);
            // Half a unit of slack in height; the width gets none.
            EXPECT_LE(lines.height(), box.y + 0.5f);
            // A line begins a paragraph, or follows a space or a hyphen.
            for (const TextLines::Line& line : lines.lines) {
                // Also keeps the index below from reaching -1.
                if (line.start == 0) continue;
                const std::vector<char32_t>& chars =
                    shaped.paragraphs[static_cast<std::size_t>(line.paragraph)].chars;
                // The start counts characters within the line's own paragraph, not bytes. If
                // "Schlüssel-Anhänger" wraps at its hyphen, the second line starts at 10 and the
                // character before it, 9, is the hyphen.
                const char32_t before = chars[static_cast<std::size_t>(line.start - 1)];
                EXPECT_TRUE(before == U' ' || before == U'-') << "a line starts inside a word at " << line.start;
            }
        }
    }
}

} // namespace
} // namespace zarnivo
