#pragma once
// `puzzle simulate`: simulated players play the real game over days, each
// in processes of its own on a data folder of its own, and the run's records
// are summed up in summary.json, summary.csv and report.html.
//
//   puzzle simulate --players N --days D --profile NAME|FILE --seed S --out DIR
//                   [--jobs J] [--shard K/M] [--tiers FILE] [--jni]
//   puzzle simulate merge --out DIR RUN-DIR...
// Each session is a child process forked from this one that runs `game`
// (the executable's gameMain) on its command line: forked before anything
// of the game ran, it starts as `puzzle --headless --sim-session ...` would,
// without loading the executable and its libraries again.
// Answers the exit code.
using GameMain = int (*)(int argc, char** argv);
int runSimulateCommand(int argc, char** argv, GameMain game);
