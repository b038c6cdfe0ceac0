// A toggle: a button whose click flips a value. Its listeners run only when the value really
// changes, also when it is set from code. Toggles of one ToggleGroup are exclusive: switching one
// on switches the others off, and unless the group allows it the last one on cannot be switched
// off.
//
// Content fields: those of Button, "isOn", "group" (path of the object with the ToggleGroup),
// "checkmark" (path of an object shown while the toggle is on).
#pragma once

#include <functional>
#include <vector>

#include "platform/scene/object_ref.h"
#include "platform/uikit/button.h"

namespace lava {

class ToggleGroup;

class Toggle : public Button {
  public:
    void Configure(const Fields& fields) override;
    void OnCreate() override;
    void OnDestroyed() override;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    void AddValueChangedListener(std::function<void(bool)> listener);
    void RemoveAllValueChangedListeners() { valueListeners_.clear(); }

    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEvent& event) override;

    ObjectRef checkmark;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowCheckmark();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    std::vector<std::function<void(bool)>> valueListeners_;
};

// Content fields: "allowSwitchOff".
class ToggleGroup : public Component {
  public:
    void Configure(const Fields& fields) override;

    bool AnyOn(const Toggle* except = nullptr) const;
    const std::vector<Ref<Toggle>>& Toggles() const { return toggles_; }

    bool allowSwitchOff = false;

  private:
    friend class Toggle;
    void Add(Toggle* toggle);
    void Remove(Toggle* toggle);
    void SwitchOthersOff(Toggle* on, bool notify);

    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace lava
