// Where the player keeps the learner's own files, as the XDG base directories say (each folder
// below is made, mode 0700, by the call that returns it; an empty text when it cannot be made):
//   ConfigFolder()  $XDG_CONFIG_HOME/orvane   (~/.config/orvane)       player.conf
//   DataFolder()    $XDG_DATA_HOME/orvane     (~/.local/share/orvane)  takes/
//   StateFolder()   $XDG_STATE_HOME/orvane    (~/.local/state/orvane)  player.log, reports.log
//   CacheFolder()   $XDG_CACHE_HOME/orvane    (~/.cache/orvane)        <tool>/<folder>/
// A variable that is unset or empty means its default under $HOME.
// docs/course-folder.md describes each file for the learner.
#pragma once

#include <QString>

namespace orvane::player {

QString ConfigFolder();
QString DataFolder();
QString StateFolder();
QString CacheFolder();

}  // namespace orvane::player
