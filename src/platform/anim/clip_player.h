// Plays single clips on its object, without a state machine: a cloud's "cloud_on" and
// "cloud_off", a wall's bounce, a menu hint. Play restarts the clip from its beginning; a clip
// that does not loop stops on its last values.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/anim_clip.h"
#include "platform/scene/component.h"

namespace lava {

class ClipPlayer : public Component {
  public:
    ClipPlayer();

    void AddClip(std::shared_ptr<const AnimClip> clip);
    // The default clip: named by "defaultClip", else the first one given.
    void Play();
    // False (and nothing changes) when there is no clip of that name.
    bool Play(std::string_view name);
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }

    const AnimClip* DefaultClip() const;
    const AnimClip* CurrentClip() const { return current_.get(); }
    float Time() const { return time_; }

    bool playOnEnable = false;
    bool realTime = false;

    // Fields: "clips" (paths or clips), "defaultClip" (a name), "playOnEnable", "realTime".
    void Configure(const Fields& fields) override;
    void OnEnabled() override;
    void OnFrame() override;
    void Advance(float seconds);

  private:
    using ClipList = std::vector<std::shared_ptr<const AnimClip>>;
    // What the first copy of a template reads for every copy.
    struct Entry;
    std::shared_ptr<Entry> ReadEntry(const Fields& fields) const;
    const ClipList& Clips() const;
    void Start(std::shared_ptr<const AnimClip> clip);

    std::shared_ptr<const ClipList> clips_;  // none given yet when null
    std::string defaultName_;
    std::shared_ptr<const AnimClip> current_;
    float time_ = 0;
    ClipCursor cursor_;
    bool playing_ = false;
};

}  // namespace lava
