// Where the game's content is when nobody names a folder: beside the running program, laid out as
// an install lays it out (<prefix>/bin/lava-leap, <prefix>/share/lava-leap/). The build tree
// mirrors that layout, so the game, its tests and an installed copy all find content one way.
#pragma once

#include <string>

namespace lava {

// The content folder reached from the running program's own folder; a relative guess when the
// program's folder cannot be known.
std::string ContentDirBesideProgram();

}  // namespace lava
