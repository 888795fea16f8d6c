/*
 * Tests how bundles are made and described: which entry names are accepted, what the built zips
 * and their manifest hold, and which manifests are refused. The builder tests write a small
 * content tree and a scene into a temporary folder, build from it and read the result back through
 * libzip, the manifest parser and the file hasher. The name and manifest tests work on strings
 * alone.
 */
#include "platform/bundle/builder.hpp"

#include <gtest/gtest.h>
#include <zip.h>

#include "bundle_store_fixture.hpp"
#include "platform/bundle/bundle_zip.hpp"
#include "platform/bundle/sha256.hpp"

namespace tomira::platform::bundle {
namespace {

namespace fs = std::filesystem;

TEST(BundleZip, EntryNames) {
  // Two dots are refused only as a whole path part, so "..a/b.." passes, as do spaces and
  // non-ASCII bytes.
  for (const char* good : {"scenes/title.json", "a", "pictures/logo 1.png", "x/y/z.ogg", "..a/b..", "\xE3\x81\x82.png"}) {
    EXPECT_TRUE(IsSafeEntryName(good)) << good;
  }
  // Backslashes and "C:" are on the list because some systems read them as path syntax, even where
  // others take them as plain characters.
  for (const char* bad : {"", "/etc/passwd", "../x", "a/../../x", "a/./b", "a//b", "a/", ".", "a\\b", "C:x",
                          "c:/x", "a\nb"}) {
    EXPECT_FALSE(IsSafeEntryName(bad)) << bad;
  }
  // Length alone can refuse a name: these 256 letters are otherwise fine.
  EXPECT_FALSE(IsSafeEntryName(std::string(256, 'a')));
}

class BuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together give each test a folder of its own, also when tests run in
    // parallel.
    root_ = fs::temp_directory_path() / ("tomira_builder_" + std::to_string(getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "content" / "pictures");
    fs::create_directories(root_ / "content" / "sounds");
    fs::create_directories(root_ / "scenes");
    // 4000 equal bytes compress very well, so a sound that ends up stored shows a choice by file
    // type, not data that would not shrink.
    testing::WriteAll(root_ / "content" / "pictures" / "logo.png", std::string(4000, 'p'));
    testing::WriteAll(root_ / "content" / "sounds" / "bgm.ogg", std::string(4000, 's'));
    testing::WriteAll(root_ / "scenes" / "title.json", R"({"objects":[]})");
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(BuilderTest, BundlesHoldTheSceneAndTheContentWithSoundsStored) {
  std::string error;
  // The second source has neither a content folder nor a scene file, and still has to build.
  const std::vector<BundleSource> sources = {{"abscenetitle", "title", root_ / "content", root_ / "scenes"},
                                             {"absceneoption", "option", root_ / "nothing", root_ / "scenes"}};
  ASSERT_TRUE(BuildBundles(sources, root_ / "out", error)) << error;
  const BundleManifest manifest = *ParseManifest(testing::ReadAll(root_ / "out" / kManifestFile), error);
  ASSERT_EQ(manifest.bundles.size(), 2u);
  for (const BundleEntry& e : manifest.bundles) {
    EXPECT_EQ(Sha256OfFile(root_ / "out" / e.file), e.sha256);
    EXPECT_EQ(static_cast<std::int64_t>(fs::file_size(root_ / "out" / e.file)), e.size);
  }

  int code = 0;
  zip_t* z = zip_open((root_ / "out" / "abscenetitle.zip").c_str(), ZIP_RDONLY, &code);
  ASSERT_NE(z, nullptr);
  // Two content files and the scene; the folders get no entries of their own.
  ASSERT_EQ(zip_get_num_entries(z, 0), 3);
  const std::pair<const char*, std::uint16_t> methods[] = {
      {"pictures/logo.png", ZIP_CM_DEFLATE}, {"scenes/title.json", ZIP_CM_DEFLATE}, {"sounds/bgm.ogg", ZIP_CM_STORE}};
  for (const auto& [name, method] : methods) {
    zip_stat_t st;
    ASSERT_EQ(zip_stat(z, name, 0, &st), 0) << name;
    EXPECT_EQ(st.comp_method, method) << name;
  }
  // Closes the archive without writing anything back.
  zip_discard(z);

  // The option scene does not exist yet: a placeholder that names it.
  const auto names = ListZipEntries(root_ / "out" / "absceneoption.zip", error);
  EXPECT_EQ(*names, std::vector<std::string>{"scenes/option.json"});
  EXPECT_NE(PlaceholderScene("option").find("\"option\""), std::string::npos);

  // Same inputs, same bytes: an unchanged bundle keeps its sum.
  ASSERT_TRUE(BuildBundles(sources, root_ / "out2", error)) << error;
  // The manifest carries the size and sum of each zip, so equal manifests mean equal zips. A build
  // time written into the entries would break this.
  EXPECT_EQ(testing::ReadAll(root_ / "out" / kManifestFile), testing::ReadAll(root_ / "out2" / kManifestFile));
}

TEST_F(BuilderTest, RefusesHostileEntryNames) {
  std::string error;
  EXPECT_FALSE(WriteZip(root_ / "x.zip", {{"../up.txt", {}, "x"}}, error));
  EXPECT_NE(error.find("../up.txt"), std::string::npos);
  // A refused entry leaves no zip behind, not even a partial one.
  EXPECT_FALSE(fs::exists(root_ / "x.zip"));
  // On POSIX systems a backslash is an ordinary character in a file name, so such a file can turn
  // up in the content and has to be caught while building.
  testing::WriteAll(root_ / "content" / "back\\slash.png", "b");
  EXPECT_FALSE(BuildSceneBundle({"abscenetitle", "title", root_ / "content", {}}, root_ / "out", error));
  EXPECT_NE(error.find("refused entry name"), std::string::npos) << error;
  EXPECT_FALSE(BuildSceneBundle({"../abscenetitle", "title", root_ / "content", {}}, root_ / "out", error));
}

TEST(Manifest, RefusesWhatADownloadCouldNotTrust) {
  const std::string sum(64, 'a');
  const auto bundle = [&](const std::string& fields) { return R"({"version":1,"bundles":[{)" + fields + "}]}"; };
  const std::string good = R"("name":"abscenetitle","file":"abscenetitle.zip","size":10,"sha256":")" + sum + "\"";
  std::string error;
  // A valid entry goes through the same wrapper first, so the refusals below come from the altered
  // fields and not from the text around them.
  const auto parsed = ParseManifest(bundle(good), error);
  ASSERT_TRUE(parsed) << error;
  EXPECT_EQ(parsed->bundles.at(0), (BundleEntry{"abscenetitle", "abscenetitle.zip", 10, sum}));
  EXPECT_EQ(ParseManifest(ManifestToJson(*parsed), error), parsed);
  // Some are less obvious: 1e3 is a whole number not written as an integer, 99999999999 is above
  // the bound of 1073741824 bytes, a bundle called manifest.json would overwrite the manifest
  // itself, and the last text uses one name twice.
  const std::string bad[] = {
      "",
      "[]",
      R"({"version":2,"bundles":[]})",
      R"({"version":1,"bundles":{}})",
      bundle(R"("name":"a","file":"/tmp/a.zip","size":10,"sha256":")" + sum + "\""),
      bundle(R"("name":"a","file":".hidden","size":10,"sha256":")" + sum + "\""),
      bundle(R"("name":"a/b","file":"a.zip","size":10,"sha256":")" + sum + "\""),
      bundle(R"("name":"a","file":"a.zip","size":-1,"sha256":")" + sum + "\""),
      bundle(R"("name":"a","file":"a.zip","size":1e3,"sha256":")" + sum + "\""),
      bundle(R"("name":"a","file":"a.zip","size":99999999999,"sha256":")" + sum + "\""),
      bundle(R"("name":"a","file":"a.zip","size":10,"sha256":"ABC")"),
      bundle(R"("name":"a","file":"manifest.json","size":10,"sha256":")" + sum + "\""),
      R"({"version":1,"bundles":[{"name":"a","file":"a.zip","size":1,"sha256":")" + sum +
          R"("},{"name":"a","file":"b.zip","size":1,"sha256":")" + sum + "\"}]}",
  };
  for (const std::string& text : bad) {
    EXPECT_FALSE(ParseManifest(text, error)) << text;
    EXPECT_NE(error, "") << text;
  }
}

}  // namespace
}  // namespace tomira::platform::bundle
