// Small disc folders for kavcheck's tests, written to a fresh temporary folder per test.
//
// The good disc: autorun.inf starting MENU\kavrun.exe; MENU holds automenu.ini (three buttons:
// a sub-menu link, "%readme.txt" and a blank link) and autosub.ini (one button back), both as
// the editor writes them; a 200 x 150 background, 60 x 20 button images with hover and pressed
// forms, the five sounds and readme.txt. Each test changes one thing.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <grp.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <functional>

namespace kav::kavcheck::testing {

// A 24-bit bottom-up BMP of width x height pixels.
inline std::string bmpBytes(int width, int height) {
  const std::uint32_t row = (static_cast<std::uint32_t>(width) * 3 + 3) / 4 * 4;
  const std::uint32_t pixels = row * static_cast<std::uint32_t>(height);
  std::string bytes;
  auto u16 = [&bytes](std::uint32_t v) {
    bytes += static_cast<char>(v & 0xFF);
    bytes += static_cast<char>((v >> 8) & 0xFF);
  };
  auto u32 = [&](std::uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  bytes += "BM";
  u32(54 + pixels);
  u32(0);
  u32(54);
  u32(40);
  u32(static_cast<std::uint32_t>(width));
  u32(static_cast<std::uint32_t>(height));
  u16(1);
  u16(24);
  u32(0);
  u32(pixels);
  u32(3780);
  u32(3780);
  u32(0);
  u32(0);
  bytes.append(pixels, '\x40');
  return bytes;
}

inline std::string wavBytes() {
  return std::string("RIFF\x24\0\0\0WAVEfmt ", 16) + std::string(24, '\0');
}

// Menu lines joined with CR LF after each.
inline std::string menuFile(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The ten header lines of the good menus: caption, background, centred, gap 10, top 10, left
// 10, a column, exit flag 0, two reserved lines.
inline std::vector<std::string> header(const std::string& caption) {
  return {caption, "back.bmp", "0", "10", "10", "10", "0", "0", "", ""};
}

// The good main menu: buttons on lines 11 to 16, then the editor's closing pair (17, 18).
inline std::vector<std::string> mainMenuLines() {
  std::vector<std::string> lines = header("Test");
  for (const char* line : {"b1u.bmp", "autosub.ini", "b2u.bmp", "%readme.txt", "b3u.bmp", "",
                           "", ""}) {
    lines.push_back(line);
  }
  return lines;
}

inline std::vector<std::string> subMenuLines() {
  std::vector<std::string> lines = header("Sub");
  for (const char* line : {"b1u.bmp", "automenu.ini", "", ""}) lines.push_back(line);
  return lines;
}

class DiscTest : public ::testing::Test {
 public:
  void SetUp() override {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    // The process id keeps two runs at once (two checkouts, two users) out of each other's way.
    root_ = std::filesystem::temp_directory_path() /
            ("kavcheck-test-" + name + "-" + std::to_string(processId()));
    std::filesystem::remove_all(root_);
    std::filesystem::remove_all(outside());
    std::filesystem::create_directories(root_ / "MENU");
  }
  void TearDown() override {
    // A folder made unreadable cannot be emptied until it is readable again; the last made
    // unreadable may hold the others.
    for (auto it = unreadable_.rbegin(); it != unreadable_.rend(); ++it) {
      const std::filesystem::path& path = *it;
      std::error_code error;
      std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, error);
    }
    std::filesystem::remove_all(root_);
    std::filesystem::remove_all(outside());
  }

  static long processId() { return static_cast<long>(::getpid()); }

  // Runs `work` as a user who may read only what anybody may, and gives back the text it
  // returns. Under root, who reads every file, it runs in a child process that first becomes
  // the unprivileged user 65534 (no groups), so that a file made unreadable is unreadable to it;
  // under any other user it runs here. A child that fails or dies gives a text that says so.
  static std::string asUser(const std::function<std::string()>& work) {
    if (::geteuid() != 0) return work();
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return "asUser: no pipe";
    const pid_t child = ::fork();
    if (child < 0) return "asUser: no child process";
    if (child == 0) {
      ::close(pipeEnds[0]);
      constexpr uid_t kNobody = 65534;
      std::string text;
      if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
          ::setresuid(kNobody, kNobody, kNobody) != 0 ||
          // Its own /proc files stay its own, as for a process the user started.
          ::prctl(PR_SET_DUMPABLE, 1) != 0) {
        text = "asUser: cannot become user 65534";
      } else {
        try {
          text = work();
        } catch (const std::exception& e) {
          text = std::string("asUser: exception: ") + e.what();
        }
      }
      for (std::size_t done = 0; done < text.size();) {
        const ssize_t wrote = ::write(pipeEnds[1], text.data() + done, text.size() - done);
        if (wrote <= 0) break;
        done += static_cast<std::size_t>(wrote);
      }
      ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
      text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      return "asUser: the child ended with status " + std::to_string(status) + "\n" + text;
    }
    return text;
  }

  // Takes every permission from `relative` below the disc's root ("." for the root itself):
  // nobody but root can read it, nor list it when it is a folder (see asUser).
  void makeUnreadable(const std::string& relative) {
    const std::filesystem::path path = relative == "." ? root_ : root_ / relative;
    std::filesystem::permissions(path, std::filesystem::perms::none);
    unreadable_.push_back(path);
  }

  bool madeUnreadable() const { return !unreadable_.empty(); }

  // A folder beside the disc's, not on the disc: where symbolic links out of it lead.
  std::filesystem::path outside() const {
    return root_.parent_path() / (root_.filename().string() + "-outside");
  }

  // Writes `bytes` as `relative` ("MENU/b1u.bmp") below the disc's root.
  void write(const std::string& relative, const std::string& bytes) {
    const std::filesystem::path path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
  }
  void remove(const std::string& relative) { std::filesystem::remove(root_ / relative); }

  void writeButton(const std::string& stem) {
    write("MENU/" + stem + "u.bmp", bmpBytes(60, 20));
    write("MENU/" + stem + "o.bmp", bmpBytes(60, 20));
    write("MENU/" + stem + "d.bmp", bmpBytes(60, 20));
  }

  void writeGoodDisc() {
    write("autorun.inf", "[autorun]\r\nopen=MENU\\kavrun.exe\r\nlabel=Test\r\n");
    write("MENU/kavrun.exe", "MZ");
    write("MENU/automenu.ini", menuFile(mainMenuLines()));
    write("MENU/autosub.ini", menuFile(subMenuLines()));
    write("MENU/back.bmp", bmpBytes(200, 150));
    for (const char* stem : {"b1", "b2", "b3"}) writeButton(stem);
    for (const char* sound : {"start", "over", "click", "change", "exit"}) {
      write(std::string("MENU/") + sound + ".wav", wavBytes());
    }
    write("MENU/readme.txt", "read me\r\n");
  }

  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
  std::vector<std::filesystem::path> unreadable_;
};

}  // namespace kav::kavcheck::testing
