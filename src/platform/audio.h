// Audio: clips, sources and the mixers they play into.
#pragma once

namespace lava {

class Engine;

class Audio {
  public:
    explicit Audio(Engine& engine);
    ~Audio();

    void Update();

  private:
    Engine& engine_;
};

}  // namespace lava
