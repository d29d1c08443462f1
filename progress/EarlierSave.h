#pragma once

#include <filesystem>

#include "core/Log.h"

namespace slotwise {

// Earlier versions kept the save one folder deeper (the game's name twice). When `earlier`
// holds a save and `folder` has none yet, the save (with any file set aside beside it) is
// renamed into `folder` and the emptied earlier folder removed, so that no player loses
// progress; a rename within one file system is atomic, so a crash leaves the save in one place
// or the other. Returns the folder whose save the game should open: `folder`, or `earlier` when
// the save could not be moved (logged; the next run tries again). When both folders hold a save,
// the one in `folder` is newer and kept, and the earlier one is left untouched (logged).
std::filesystem::path AdoptEarlierSave(const std::filesystem::path& earlier,
                                       const std::filesystem::path& folder, LogSink& log);

}  // namespace slotwise
