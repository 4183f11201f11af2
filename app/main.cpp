#include "engine/core/Log.h"

int main(int argc, char** argv) {
  engine::log::info("puzzle: starting");
  return 0;
}
