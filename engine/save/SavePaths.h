#pragma once
#include <string>

namespace tc {

// $XDG_DATA_HOME/titancity/save.db, else $HOME/.local/share/titancity/save.db. A relative XDG_DATA_HOME is
// ignored, as the XDG rules ask. With neither variable usable the save goes to titancity/save.db under the
// working folder rather than nowhere.
std::string DefaultSavePath();

}  // namespace tc
