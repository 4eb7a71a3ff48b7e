/*
 * Passes the chosen build index to the engine's scene loading.
 */
#include "shell/shell.h"

#include "engine/core/engine.h"

namespace shell {

void LoadScene::LoadMainGame(int index) { engine().LoadScene(index); }

}  // namespace shell
