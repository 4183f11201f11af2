/*
 * Loads templates, texts, sounds, pictures and scenes from files written into a scratch directory,
 * and checks which file is found, what is shared and what is logged. The lookup roots, the scene
 * folder and the scene builder are settings shared by the whole process, so the fixtures set them
 * up before each test and put them back afterwards. The scene fixture builds on the resource
 * fixture and adds a folder of its own, from which SceneManager loads by index.
 */
#include "engine/res/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Sprite.h"
#include "engine/res/SceneFiles.h"
#include "support/LogCapture.h"
#include "support/ScratchDir.h"

using namespace engine;
using testsupport::LogCapture;
using Level = engine::log::Level;
namespace fs = std::filesystem;

namespace {

// The parent folders come first because an ofstream creates no directories; binary mode keeps CR
// LF as given, which the text tests compare byte for byte.
void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    generated = dir.path() / "build";
    templates = dir.path() / "templates";
    authored = dir.path() / "content";
    // The order is the search order: build, then templates, then content.
    Resources::setRoots({generated.string(), templates.string(), authored.string()});
  }
  void TearDown() override {
    Resources::setRoots(Resources::defaultRoots());
    Engine::reset();
  }
  testsupport::ScratchDir dir;
  fs::path generated, templates, authored;
};

TEST_F(ResourcesTest, EachKindHasItsFileNameAndTheFirstRootWins) {
  write(templates / "Prefabs/Exit.json", R"({"name": "FromTemplates"})");
  write(authored / "Prefabs/Exit.json", R"({"name": "FromContent"})");
  write(authored / "name/name.txt", "header\r\n1,张三");
  write(generated / "name/name.txt", "generated");
  write(authored / "ExcleData/ExcelALLData.asset.json", R"({"taskDatas": []})");
  write(authored / "Music/bg.ogg", "ogg");
  // Both forms of click are present and the wav wins; bg has only an ogg and is still found.
  write(authored / "Music/click.wav", "wav");
  write(authored / "Music/click.ogg", "ogg");

  auto t = Resources::loadTemplate("Prefabs/Exit");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->name(), "FromTemplates");
  EXPECT_EQ(Resources::loadText("name/name"), "generated");
  EXPECT_EQ(Resources::loadAssetText("ExcleData/ExcelALLData"), R"({"taskDatas": []})");
  EXPECT_EQ(Resources::audioClipFile("Music/bg"), (authored / "Music/bg.ogg").string());
  EXPECT_EQ(Resources::audioClipFile("Music/click"), (authored / "Music/click.wav").string());
}

TEST_F(ResourcesTest, TextIsReturnedAsStored) {
  const std::string text = "编号,名字\r\n1,张三\r\n2,李四";
  write(authored / "name/name.txt", text);
  EXPECT_EQ(Resources::loadText("name/name"), text);
}

TEST_F(ResourcesTest, SpritesAndSheetsFindTheirDescriptionBesideThePicture) {
  write(generated / "Sprite/TXNum.png", "png");
  write(generated / "Sprite/TXNum.sheet.json", R"({"sprites": []})");
  write(authored / "Sprite/TXNum.sheet.json", "other root: not used");
  write(authored / "Sprite/Icon.png", "png");
  write(authored / "Sprite/Icon.sprite.json", "{}");
  write(authored / "Sprite/Plain.png", "png");

  auto sheet = Resources::sheetFiles("Sprite/TXNum");
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->image, (generated / "Sprite/TXNum.png").string());
  EXPECT_EQ(sheet->meta, (generated / "Sprite/TXNum.sheet.json").string());
  auto icon = Resources::spriteFiles("Sprite/Icon");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->meta, (authored / "Sprite/Icon.sprite.json").string());
  auto plain = Resources::spriteFiles("Sprite/Plain");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->meta, "");
  EXPECT_FALSE(Resources::sheetFiles("Sprite/Plain"));  // a sheet needs its list
}

TEST_F(ResourcesTest, SheetsLoadInTheirOrderAndAreShared) {
  fs::create_directories(generated / "Sprite");
  ASSERT_TRUE(PixelImage(20, 10, Color::white()).savePng((generated / "Sprite/TXNum.png").string()));
  // The list names 1 before 0 although 1 lies further right, so the result shows file order, not
  // order by name or position.
  write(generated / "Sprite/TXNum.sheet.json",
        R"({"sprites": [{"name": "1", "rect": [10, 0, 10, 10]}, {"name": "0", "rect": [0, 0, 10, 10]}]})");
  ASSERT_TRUE(PixelImage(8, 8).savePng((generated / "Sprite/Icon.png").string()));

  auto sheet = Resources::loadSheet("Sprite/TXNum");
  ASSERT_EQ(sheet.size(), 2u);
  EXPECT_EQ(sheet[0]->name, "1");
  EXPECT_EQ(sheet[1]->name, "0");
  EXPECT_EQ(sheet[0]->rect, (PixelRect{10, 0, 10, 10}));
  // Comparing pointers shows that a second load hands out the same sprite rather than an equal
  // copy.
  EXPECT_EQ(Resources::loadSheet("Sprite/TXNum")[0], sheet[0]);

  auto icon = Resources::loadSprite("Sprite/Icon");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->width(), 8);
  EXPECT_EQ(Resources::loadSprite("Sprite/Icon"), icon);
  EXPECT_TRUE(Resources::loadSheet("Sprite/None").empty());
  EXPECT_FALSE(Resources::loadSprite("Sprite/None"));
}

// Each path is asked for three times, and Prefabs/None six times through two calls, yet each
// leaves a single warning.
TEST_F(ResourcesTest, MissingResourcesAnswerNothingAndLogOnce) {
  LogCapture log;
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(Resources::loadTemplate("Prefabs/None"));
    EXPECT_FALSE(Resources::instantiate("Prefabs/None"));
    EXPECT_FALSE(Resources::loadText("name/none"));
    EXPECT_FALSE(Resources::loadAssetText("Data/none"));
    EXPECT_FALSE(Resources::audioClipFile("Music/none"));
    EXPECT_FALSE(Resources::spriteFiles("Sprite/none"));
  }
  EXPECT_EQ(log.count("Prefabs/None", Level::Warning), 1);
  EXPECT_EQ(log.count("name/none", Level::Warning), 1);
  EXPECT_EQ(log.count("Data/none", Level::Warning), 1);
  EXPECT_EQ(log.count("Music/none", Level::Warning), 1);
  EXPECT_EQ(log.count("Sprite/none", Level::Warning), 1);
}

TEST_F(ResourcesTest, PathsCannotLeaveTheContentRoots) {
  // secret.txt really exists beside the roots, one level above content, so the empty answer to
  // ../secret is a refusal and not a missing file.
  write(dir.path() / "secret.txt", "secret");
  write(authored / "ok.txt", "ok");
  EXPECT_EQ(Resources::loadText("ok"), "ok");
  EXPECT_FALSE(Resources::loadText("../secret"));
  EXPECT_FALSE(Resources::loadText("name/../../secret"));
  EXPECT_FALSE(Resources::loadText((dir.path() / "secret").string()));
}

TEST_F(ResourcesTest, TemplatesAreParsedOnceAndMalformedOnesReportTheirPlace) {
  write(templates / "Prefabs/Row.json", R"({"name": "Row"})");
  write(templates / "Prefabs/Broken.json", "{\n  \"name\": \"Broken\",\n  \"children\": [\n}");
  LogCapture log;
  EXPECT_EQ(Resources::loadTemplate("Prefabs/Row"), Resources::loadTemplate("Prefabs/Row"));
  Node* row = Resources::instantiate("Prefabs/Row");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->name(), "Row");

  EXPECT_FALSE(Resources::loadTemplate("Prefabs/Broken"));
  EXPECT_FALSE(Resources::instantiate("Prefabs/Broken"));
  EXPECT_EQ(log.count("Prefabs/Broken.json:4:1:", Level::Error), 1);
}

class SceneFilesTest : public ResourcesTest {
 protected:
  void SetUp() override {
    ResourcesTest::SetUp();
    scenes = dir.path() / "scenes";
    SceneFiles::setFolder(scenes.string());
    SceneFiles::install();
  }
  void TearDown() override {
    SceneFiles::setFolder(SceneFiles::defaultFolder());
    SceneManager::setBuilder({});
    ResourcesTest::TearDown();
  }
  fs::path scenes;
};

// The number before the underscore is the index and the rest the name, so 1_game.json is scene 1,
// called game. Scene 0 holds one root object and scene 1 a list of roots; both forms load.
TEST_F(SceneFilesTest, ScenesLoadByIndexAndReplaceTheLastScene) {
  write(scenes / "0_loading.json", R"({"name": "LoadCanvas", "children": [{"name": "Slider"}]})");
  write(scenes / "1_game.json", R"([{"name": "Canvas"}, {"name": "GameContral"}])");
  write(scenes / "notes.txt", "not a scene");
  EXPECT_EQ(SceneFiles::indexOf("game"), 1);
  EXPECT_EQ(SceneFiles::indexOf("loading"), 0);
  EXPECT_FALSE(SceneFiles::indexOf("gallery"));

  ASSERT_TRUE(SceneManager::loadSceneNow(0));
  EXPECT_TRUE(World::find("LoadCanvas/Slider"));
  ASSERT_TRUE(SceneManager::loadSceneNow(1));
  // The old nodes are only required to be gone after a frame has run, so the checks wait for one.
  Engine::frame();
  EXPECT_FALSE(World::find("LoadCanvas"));
  EXPECT_TRUE(World::find("Canvas"));
  EXPECT_TRUE(World::find("GameContral"));
}

TEST_F(SceneFilesTest, AMissingOrBrokenSceneFailsWithItsName) {
  write(scenes / "0_loading.json", "[{\"name\": \"A\"},]");
  LogCapture log;
  EXPECT_FALSE(SceneManager::loadSceneNow(0));
  EXPECT_TRUE(log.has("scenes/0_loading.json:1:", Level::Error));
  EXPECT_FALSE(SceneManager::loadSceneNow(5));
  EXPECT_TRUE(log.has("scene 5", Level::Error));
}

}  // namespace

namespace {

// A stage-like file: `depth` nodes, each the only child of the one before.
std::string nestedNodes(int depth) {
  // With depth 2 this gives N holding N holding Leaf; each N opens an object and a list, so a node
  // costs two levels of JSON nesting.
  std::string text;
  for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
  text += R"({"name": "Leaf"})";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text;
}

TEST_F(SceneFilesTest, ScenesNoReaderCanHoldFailWithAReasonAndTheGameGoesOn) {
  struct Case {
    std::string text;
    const char* reason;
  };
  // 1e400 lies beyond the largest double, about 1.8e308. The second text opens some 200000 levels,
  // so reading it by plain recursion could exhaust the stack.
  const Case cases[] = {
      {R"([{"name": "Canvas", "position": [0, 1e400, 0]}])", "number overflow"},
      {"[" + nestedNodes(100000) + "]", "nested deeper than"},
  };
  for (const auto& c : cases) {
    write(scenes / "0_loading.json", c.text);
    // A fresh capture for each case keeps an earlier error from satisfying a later check.
    LogCapture log;
    EXPECT_FALSE(SceneManager::loadSceneNow(0));
    EXPECT_TRUE(log.has("scenes/0_loading.json:", Level::Error));
    EXPECT_TRUE(log.has(c.reason, Level::Error)) << c.reason;
  }
  // Deep but within the limit: the whole chain loads.
  write(scenes / "0_loading.json", "[" + nestedNodes(100) + "]");
  // One outer list, two levels for each of 100 nodes and one for the leaf make 202, below the
  // limit of 256.
  ASSERT_TRUE(SceneManager::loadSceneNow(0));
  std::string path = "N/";
  for (int i = 1; i < 100; ++i) path += "N/";
  EXPECT_TRUE(World::find(path + "Leaf"));
}

}  // namespace
