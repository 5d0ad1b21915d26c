// Running Trel inside a test: each run starts the program with arguments in a
// fresh temporary directory (with its own HOME) on the headless backend,
// feeds it key bytes, and returns when the keys run out or the program exits.
// Afterwards the screen, the cursor, the files on disk and the exit status
// can be read, and the program's globals are left as the run left them until
// the next run or the harness's end, so tests may look at them too.
//
//   trel_harness h;
//   h.write_file("a.txt", "one\ntwo\n");
//   h.run({"a.txt"}, "<esc>f");
//   EXPECT_EQ(h.row_text(0).substr(0, 18), "DOS Trel-386 v3.5g");
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "screen/options_record.h"

class trel_harness {
  public:
    trel_harness();   // makes the directory: work/ (the current one) and home/
    ~trel_harness();  // releases the last run and removes the directory
    trel_harness(const trel_harness&) = delete;
    trel_harness& operator=(const trel_harness&) = delete;

    // Fixture files; names are relative to the working directory (or HOME).
    void write_file(const std::string& name, const std::string& content) const;
    void write_home_file(const std::string& name, const std::string& content) const;
    // Places the options record as the options file "trel386.opt" in HOME.
    void write_options(const options_record& record) const;
    std::string read_file(const std::string& name) const;  // "" when missing
    bool file_exists(const std::string& name) const;
    const std::string& work_dir() const { return work_; }
    const std::string& home_dir() const { return home_; }

    // The locale the runs take their terminal's character set from (LC_ALL):
    // "C" unless a test is about UTF-8 and sets "C.UTF-8".
    void set_locale(const std::string& name) { locale_ = name; }

    // Starts Trel with the arguments (the program's name is added) on a
    // screen of columns x rows, feeds the key script (support/key_script.h)
    // or the raw bytes, and runs until the keys run out or the program ends.
    void run(const std::vector<std::string>& args, const std::string& script = "", int columns = 80,
             int rows = 25);
    void run_bytes(const std::vector<std::string>& args, const std::string& bytes, int columns = 80,
                   int rows = 25);

    // The environment of the runs: the variables that decide whether the
    // terminal's clipboard is used (SSH_TTY, SSH_CONNECTION, TMUX, STY,
    // TREL_CLIPBOARD) are unset for each run, as on a local terminal, unless
    // set here; a null value unsets.
    void set_environment(const std::string& name, const char* value);
    // What "trel -" reads in place of standard input in the next run: the
    // text, then its end; or, with the pipe kept open, the text and then
    // nothing ever after (only ESC ends the read).
    enum class input_end { ends, kept_open };
    void give_standard_input(const std::string& text, input_end end = input_end::ends);
    // The descriptor itself (a terminal, say); the harness closes it.
    void give_standard_input_descriptor(int fd);

    // A run may be fed a little at a time: the hook is called whenever the
    // program asks for a key and none is queued, with the program's globals
    // and screen as they stand.  It may queue more (headless_queue_keys) and
    // return true to go on; false ends the run as when the keys run out.
    // When every piece it queues is a whole command, it is called between
    // commands, at the top of the main loop.  An empty hook removes it.
    void set_key_hook(std::function<bool()> hook) { key_hook_ = std::move(hook); }

    // How the last run ended.
    bool exited() const { return exited_; }
    int exit_status() const { return status_; }   // -1 unless exited
    int keys_left() const { return keys_left_; }  // bytes never read

    // The screen as the last run left it.
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    // Cells read as in support/screen_text.h: a UTF-8 cell as its text.
    std::string row(int r) const;       // every cell's character
    std::string row_text(int r) const;  // without trailing blanks
    std::string text(int column, int row, int length) const;
    // All rows without trailing blanks, joined by '\n', trailing blank rows
    // left out.
    std::string screen_text() const;
    uint8_t character(int column, int row) const;
    uint8_t attribute(int column, int row) const;
    int cursor_column() const { return cursor_column_; }
    int cursor_row() const { return cursor_row_; }

  private:
    void release_run();

    std::string root_, work_, home_;
    std::string locale_ = "C";
    bool ran_ = false;
    bool exited_ = false;
    int status_ = -1;
    int keys_left_ = 0;
    int columns_ = 0, rows_ = 0;
    int cursor_column_ = 0, cursor_row_ = 0;
    std::vector<video_cell> cells_;
    std::function<bool()> key_hook_;
    std::vector<std::pair<std::string, std::string>> environment_;  // value "\0" for unset
    int input_fd_ = -1;                                             // given to the next run
    int input_writer_ = -1;  // the pipe's write end while it is kept open
};
