#include "engine/play/autoplay.h"

namespace engine {

void Autoplay::Poll(Input& input) {
    if (wrapped_) wrapped_->Poll(input);
    const Scene* scene = engine_.activeScene();
    if (engine_.SceneLoads() != sceneLoad_) {
        sceneLoad_ = engine_.SceneLoads();
        // What the last scene's bot held is let go of: the next scene starts with nothing held.
        if (bot_) input.QueueLettingGoOfEverything();
        bot_.reset();
        const SceneRegistry::BotFactory* make = scene ? engine_.registry().FindBot(scene->name()) : nullptr;
        if (make) bot_ = (*make)();
    }
    if (enabled_ && bot_ && scene) bot_->Play(*scene, input, random_);
}

}  // namespace engine
