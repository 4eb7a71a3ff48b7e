/*
 * Loads the scene at nextLevelIndex when an object tagged Player begins a contact with this one.
 */
#include "archer/level_manager.h"

#include "engine/core/engine.h"

namespace archer {

void LevelManager::OnCollisionBegin2D(const engine::Collision2D& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("Player")) LoadNewLevel();
}

void LevelManager::LoadNewLevel() { engine().LoadScene(nextLevelIndex); }

}  // namespace archer
