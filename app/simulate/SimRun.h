#pragma once
// `puzzle simulate`: simulated players play the real game over days, each
// in processes of its own on a data folder of its own, and the run's records
// are summed up in summary.json, summary.csv and report.html.
//
//   puzzle simulate --players N --days D --profile NAME|FILE --seed S --out DIR
//                   [--jobs J] [--shard K/M] [--tiers FILE] [--jni]
//   puzzle simulate merge --out DIR RUN-DIR...
// Answers the exit code.
int runSimulateCommand(int argc, char** argv);
