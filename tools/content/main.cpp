// The content generator: writes every generated resource under --out.
// Usage: puzzle-content --out <build>/content --source <repo>/content
//        puzzle-content --author-tables <repo>/content/tables   (once, by hand)
#include <cstdio>
#include <exception>
#include <string>

#include "Generators.h"

// Parses the command line and runs one of three jobs: authoring the workbooks, generating a range
// of stages, or generating the full content. The first two return early, so the full run is
// reached just when neither was asked for. Exceptions are printed to stderr and give exit code 1,
// while missing directories give 2.
int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--author-tables") {
    try {
      content::AuthorTables(argv[2]);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "puzzle-content: %s\n", e.what());
      return 1;
    }
    return 0;
  }
  content::ContentContext ctx;
  // A negative firstStage means that no range was given. 5:3 sets first 5 and count 3; a plain 5
  // leaves the count at 0.
  int firstStage = -1, stageCount = 0;  // --stages FIRST:COUNT writes only those stages
  // Arguments are read as flag and value pairs; an unknown flag is skipped with its value, and a
  // last flag without a value is ignored.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string flag = argv[i];
    if (flag == "--out") ctx.out = argv[i + 1];
    else if (flag == "--source") ctx.source = argv[i + 1];
    else if (flag == "--stages") std::sscanf(argv[i + 1], "%d:%d", &firstStage, &stageCount);
  }
  // This job needs --out but not --source, so it has to come before the check for both.
  if (firstStage >= 0 && !ctx.out.empty()) {
    try {
      content::GenerateStages(ctx, firstStage, stageCount);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "puzzle-content: %s\n", e.what());
      return 1;
    }
    return 0;
  }
  if (ctx.out.empty() || ctx.source.empty()) {
    std::fprintf(stderr, "usage: puzzle-content --out DIR --source DIR\n");
    return 2;
  }
  // The first failure ends the run, and files written by earlier generators stay in place.
  try {
    content::GenerateDigitSheets(ctx);
    content::GenerateAvatars(ctx);
    content::GenerateSounds(ctx);
    content::GenerateNameLists(ctx);
    content::GenerateTables(ctx);
    content::GenerateBoardArt(ctx);
    content::GenerateTaskArt(ctx);
    content::GeneratePromoMedia(ctx);
    content::GenerateUiArt(ctx);
    content::GenerateRewardArt(ctx);
    content::GenerateStages(ctx);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "puzzle-content: %s\n", e.what());
    return 1;
  }
  return 0;
}
