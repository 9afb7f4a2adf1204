// Hardcopies that cannot be written never stop the program.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "support/session.h"

using testing_support::run_session;
using testing_support::SessionOptions;

TEST(Faults, UnwritableHardcopyFolder) {
  SessionOptions o;
  o.hardcopy_dir = "/nonexistent/tavimo";
  const auto r = run_session("NPp10", o);  // question, main menu twice, sub menu "0"
  EXPECT_EQ(r.status, 0);
  const auto copies = r.ops("hardcopy");
  ASSERT_EQ(copies.size(), 2u);
  for (const auto& c : copies) {
    EXPECT_EQ(c.at("file"), "null");
    EXPECT_EQ(c.at("printed"), "false");
  }
}

TEST(Faults, FullHardcopyFolderLeavesNoBrokenFile) {
  const std::string dir = testing_support::make_temp_dir();
  if (mount("tavimo-test", dir.c_str(), "tmpfs", 0, "size=64k") != 0) {
    rmdir(dir.c_str());
    GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
  }
  {
    // Fill the folder all but one page of 4 KB: a hardcopy needs ~6 KB.
    std::ofstream fill(dir + "/fill", std::ios::binary);
    const std::string block(4096, 'x');
    for (int i = 0; i < 15 && fill; ++i) fill << block;
  }
  SessionOptions o;
  o.hardcopy_dir = dir;
  const auto r = run_session("NP0", o);
  EXPECT_EQ(r.status, 0);
  ASSERT_EQ(r.ops("hardcopy").size(), 1u);
  EXPECT_EQ(r.ops("hardcopy")[0].at("file"), "null");
  EXPECT_TRUE(r.hardcopies.empty());
  std::remove((dir + "/fill").c_str());
  umount(dir.c_str());
  rmdir(dir.c_str());
}
