/*
 * Holds a fixed table of keys with their Chinese and English forms, and picks a form by the
 * language GameSettings has at the moment of the call. The table is searched two ways: Tr goes
 * from a key to a text, while TranslateLabels goes from the text a label shows back to its entry.
 * Since either form leads to the entry, the labels can be translated again after every change of
 * language. The choice is not remembered, so a string already returned by Tr keeps its language
 * until it is asked for again.
 */
#include "ui/texts.h"

#include <array>
#include <vector>

#include "data/game_settings.h"
#include "platform/scene/scene_object.h"
#include "platform/uikit/ui_text.h"

namespace lava::game {

namespace {

// No form of one entry is a form of another, so a label showing either is found again.
constexpr std::array kTexts{
    TextForms{"hint_slide_left", "向左滑动\n向左跳", "Swipe left\nto jump left"},
    TextForms{"hint_slide_right", "向右滑动\n向右跳", "Swipe right\nto jump right"},
    TextForms{"hint_tap_left", "点左边\n向左跳", "Tap left\nto jump left"},
    TextForms{"hint_tap_right", "点右边\n向右跳", "Tap right\nto jump right"},
    TextForms{"best_score", "最高分", "Best"},
    TextForms{"start", "开始游戏", "Play"},
    TextForms{"skins", "皮肤", "Skins"},
    TextForms{"paused", "暂停", "Paused"},
    TextForms{"back_home", "回到主页", "Home"},
    TextForms{"resume", "继续", "Resume"},
    TextForms{"run_score", "本局得分", "Score"},
    TextForms{"game_over", "游戏结束", "Game over"},
    TextForms{"new_record", "新纪录!", "New record!"},
    TextForms{"over_floors", "爬升楼层", "Floors"},
    TextForms{"over_combo", "最高连击", "Best combo"},
    TextForms{"over_coins", "获得金币", "Coins"},
    TextForms{"control_mode", "操作", "Input"},
    TextForms{"mode_slide", "滑动", "Swipe"},
    TextForms{"mode_buttons", "按键", "Buttons"},
    TextForms{"shop_title", "皮肤商店", "Skin shop"},
    TextForms{"buy", "购买", "Buy"},
    TextForms{"equip", "装备", "Equip"},
    TextForms{"equipped", "已装备", "Equipped"},
    TextForms{"not_enough", "钱不够呢", "Not enough coins"},
    TextForms{"now_wearing", "已换上 ", "Now wearing "},
    TextForms{"quit_title", "退出游戏？", "Quit the game?"},
    TextForms{"quit_caption", "再按 Esc 或 Enter 退出\n按其他键留下",
              "Esc or Enter again quits\nany other key stays"},
    TextForms{"daily", "每日挑战", "Daily challenge"},
    TextForms{"daily_best", "今日最佳", "Today's best"},
    TextForms{"table", "排行榜", "Best runs"},
    TextForms{"table_empty", "还没有记录，快去跳一局吧", "No runs yet: go and play one"},
    TextForms{"replay", "回放", "Replay"},
    TextForms{"ghost", "幽灵", "Ghost"},
    // The parts of a row of the table, around its numbers.
    TextForms{"row_score", "分", " pts"},
    TextForms{"row_floors", "层", " floors"},
    TextForms{"row_combo", "连击", "combo "},
    TextForms{"row_coins", "金币", "coins "},
    TextForms{"row_daily", " 每日", " daily"},
    TextForms{"settings", "设置", "Settings"},
    TextForms{"key_left", "向左跳", "Jump left"},
    TextForms{"key_right", "向右跳", "Jump right"},
    TextForms{"key_pause", "暂停键", "Pause"},
    TextForms{"key_confirm", "确认键", "Confirm"},
    TextForms{"press_key", "请按一个键", "Press a key"},
    TextForms{"keys_for_keyboards", "仅限键盘", "For keyboards"},
    TextForms{"reduce_motion", "减少动效", "Reduce motion"},
    TextForms{"game_speed", "游戏速度", "Game speed"},
    TextForms{"language", "语言", "Language"},
    TextForms{"display", "显示", "Display"},
    TextForms{"windowed", "窗口", "Window"},
    TextForms{"fullscreen", "全屏", "Fullscreen"},
    TextForms{"window_size", "窗口大小", "Window size"},
    TextForms{"on", "开", "On"},
    TextForms{"off", "关", "Off"},
    TextForms{"lang_zh", "中文", "中文"},
    TextForms{"lang_en", "English", "English"},
    TextForms{"settings_keys", "↑↓ 选择  ←→ 更改  Enter 确定  Esc 返回",
              "Up/Down choose  Left/Right change  Enter picks  Esc back"},
    TextForms{"help", "帮助", "Help"},
    TextForms{"help_hint", "F1 帮助", "F1 help"},
    TextForms{"help_menu", "菜单", "Menu"},
    TextForms{"help_settings", "设置：主页与暂停界面的齿轮",
              "Settings: the gear at home and in pause"},
    TextForms{"help_pad", "手柄：十字键或摇杆跳，A 确认，Start 暂停",
              "Gamepad: d-pad or stick jumps, A confirms, Start pauses"},
    TextForms{"help_close", "按 F1 或 Esc 关闭", "F1 or Esc closes"},
};

// Compares the whole text: "Best" finds its entry, "Best 120" does not. The pointer leads into the
// constant table, so it stays valid, and null means that no entry has this form.
const TextForms* Find(std::string_view text) {
    for (const TextForms& forms : kTexts)
        if (forms.zh == text || forms.en == text) return &forms;
    return nullptr;
}

// Any language other than En gets the Chinese form.
std::string_view Chosen(const TextForms& forms) {
    return GameSettings::Init().GetLanguage() == Language::En ? forms.en : forms.zh;
}

}  // namespace

// A view of the static table, not a copy, so it may be kept for as long as the program runs.
std::span<const TextForms> AllTexts() {
    return kTexts;
}

// Returns a string of its own that callers can extend: OnBuyOver appends a skin's name to
// "now_wearing", whose forms end in a space for that purpose.
std::string Tr(std::string_view key) {
    for (const TextForms& forms : kTexts)
        if (forms.key == key) return std::string(Chosen(forms));
    // A mistyped key therefore appears on the screen as it was written.
    return std::string(key);
}

void TranslateLabels(SceneObject& root) {
    for (Text* label : root.GetComponentsInChildren<Text>(true)) {
        // A label made of a form plus something else, such as "Now wearing " and a name, matches
        // no entry. It stays in its old language until its text is set again.
        if (const TextForms* forms = Find(label->GetText()))
            label->SetText(std::string(Chosen(*forms)));
    }
}

}  // namespace lava::game
