/*
 * Loads the scene whose build index a bound button passes in.
 */
#include "shell/shell.h"

#include "engine/engine.h"

namespace shell {

void LoadScene::LoadMainGame(int index) { engine().LoadScene(index); }

}  // namespace shell
