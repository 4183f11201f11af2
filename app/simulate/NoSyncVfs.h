#pragma once
// A simulated phone never loses power: its stores need not wait for the
// disk. Installs, as SQLite's default, a file system that is the usual one
// in every way but that its syncs return at once (commits, the write-ahead
// log and its checkpoints are as they always are). For the simulator's
// session processes only, before any store is opened.
void useNoSyncFileSystem();
