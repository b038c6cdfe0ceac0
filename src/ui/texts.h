// Every text the player reads, in both languages. Screens name a text by its key; labels built
// into the scene carry their Chinese form, and TranslateLabels turns them into the language
// chosen (and back), so the scene needs no key of its own for them.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace lava {
class SceneObject;
}

namespace lava::game {

struct TextForms {
    std::string_view key;
    std::string_view zh;
    std::string_view en;
};

std::span<const TextForms> AllTexts();
// The text in the language of GameSettings; the key itself for a key the table lacks.
std::string Tr(std::string_view key);
// Every label under `root`, shown or not, whose text is a form of the table is set to the form of
// the language now chosen. Other labels (numbers, names) are left as they are.
void TranslateLabels(SceneObject& root);

}  // namespace lava::game
