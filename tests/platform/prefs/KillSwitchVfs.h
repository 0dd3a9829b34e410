#pragma once
// A SQLite VFS over the system's own that can kill the process right before its k-th write to a
// file (a write, a truncate or a sync of the database, its WAL or its journal): the way to crash the
// game at every point where a change reaches the disk. Install it in a forked child only; it becomes
// the default VFS of that process.

namespace prefs_test {

class KillSwitchVfs {
 public:
  // Registers the VFS as the process's default (once; later calls do nothing).
  static void Install();
  // From now on counts writes; `killAt` >= 1 sends SIGKILL to the process right before write number
  // `killAt`, 0 only counts.
  static void Arm(int killAt);
  // Writes counted since the last Arm.
  static int Writes();
};

}  // namespace prefs_test
