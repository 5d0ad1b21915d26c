// The test harness (see harness.h).
#include "support/harness.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/key_script.h"
#include "support/screen_text.h"

#include "app/composition.h"
#include "app/startup.h"
#include "platform/headless.h"
#include "platform/locale.h"
#include "platform/text_input.h"
#include "screen/terminal.h"
#include "screen/window.h"
#include "text/file_list.h"
#include "text/lines.h"
#include "text/memory.h"

namespace fs = std::filesystem;

namespace {

// Runs the whole editor inside the test process on a headless screen and keeps a copy of that
// screen for the checks. A harness owns a temporary root with a work and a home directory; run
// turns a key script into bytes, and run_bytes frees what the last run left, sets the environment
// and the globals, queues the keys and calls trel_main. A run ends by an exception, for an exit or
// for keys that ran out, and its open files stay allocated until release_run. An optional key hook
// supplies more keys during a run by standing in front of the platform backend.
void write_bytes(const std::string& path, const std::string& content) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

// The variables a run sees only when the test sets them.
const char* const unset_for_runs[] = {"SSH_TTY", "SSH_CONNECTION", "TMUX", "STY", "TREL_CLIPBOARD"};
// A lone NUL cannot occur in an environment value, so it can mean "not set" and stay distinct from
// an empty value.
const std::string unset_value(1, '\0');

// Sets HOME, the locale (LC_ALL), the working directory and the test's
// variables for one run and puts them back.
class run_environment {
  public:
    // The order matters: the usual variables are removed first, so that the test's own settings
    // win, and XDG_STATE_HOME is removed last, so that no setting can lead the recovery folder
    // away from HOME.
    run_environment(const std::string& work, const std::string& home, const std::string& locale,
                    const std::vector<std::pair<std::string, std::string>>& variables) {
        char buffer[PATH_MAX];
        if (getcwd(buffer, sizeof buffer) != nullptr) old_cwd_ = buffer;
        set("HOME", home);
        set("LC_ALL", locale);
        for (const char* name : unset_for_runs) set(name, unset_value);
        for (const auto& [name, value] : variables) set(name, value);
        // The recovery folder follows HOME: the run's own.
        set("XDG_STATE_HOME", unset_value);
        if (chdir(work.c_str()) != 0) ADD_FAILURE() << "cannot enter " << work;
    }
    ~run_environment() {
        if (!old_cwd_.empty() && chdir(old_cwd_.c_str()) != 0) ADD_FAILURE() << "cannot go back";
        // Goes backwards because a name can be saved twice. If a test sets TMUX, the first entry
        // holds the outside value and the second "not set"; undoing the second first ends with the
        // outside value.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second == unset_value)
                unsetenv(it->first.c_str());
            else
                setenv(it->first.c_str(), it->second.c_str(), 1);
        }
    }

  private:
    void set(const std::string& name, const std::string& value) {
        const char* old = std::getenv(name.c_str());
        // The old value is copied before the change, since the pointer from getenv may not survive
        // a setenv.
        saved_.emplace_back(name, old != nullptr ? std::string(old) : unset_value);
        if (value == unset_value)
            unsetenv(name.c_str());
        else
            setenv(name.c_str(), value.c_str(), 1);
    }
    std::string old_cwd_;
    std::vector<std::pair<std::string, std::string>> saved_;  // in the order set
};

// The open files' lines and records.
void release_open_files() {
    for (list_node* n = file_list.count > 0 ? file_list.first : nullptr; n != nullptr;) {
        // The next node is read before this one is freed.
        list_node* following = n->next;
        auto* record = static_cast<file_record*>(n);
        // The current file's lines are held by current_text_state and freed after the loop;
        // freeing them here too would release them twice.
        if (record != current_file_record) line_list_free(&record->text.lines);
        memory_free(record);
        n = following;
    }
    list_clear(&file_list);
    line_list_free(&current_text_state.lines);
    // Both pointed into memory that is now free.
    current_line = nullptr;
    current_file_record = nullptr;
}

// The key hook of the running harness: a backend that asks it for more keys
// when the headless queue is empty and otherwise is the headless one.
const platform_backend* hooked_inner = nullptr;
// Points at the harness's own hook without owning it; null means that no hook is installed.
const std::function<bool()>* running_hook = nullptr;

// Asks the hook for keys whenever the queue is empty, then reads from the inner backend. A hook
// that returns false ends the run as an empty queue does. One that returns true must sooner or
// later have queued a key, or the loop does not end.
int hooked_read_byte() {
    for (;;) {
        if (headless_keys_left() == 0 && running_hook != nullptr && !(*running_hook)())
            throw headless_keys_exhausted{};
        // An event last in the queue (an idle keyboard) leaves the read
        // without a key: the hook is asked again.
        try {
            return hooked_inner->read_byte();
        } catch (const headless_keys_exhausted&) {
            // With keys still queued, or no hook to ask, the exception is not about an empty queue
            // that can be refilled, so it goes on to the caller.
            if (running_hook == nullptr || headless_keys_left() > 0) throw;
        }
    }
}
bool hooked_key_waiting() { return hooked_inner->key_waiting(); }
void hooked_flush() { hooked_inner->flush(); }
void hooked_shutdown() { hooked_inner->shutdown(); }
[[noreturn]] void hooked_exit(int status) {
    hooked_inner->exit(status);
    // The inner exit must leave by an exception or end the process; coming back to this point
    // would be undefined behaviour.
    __builtin_unreachable();
}
void hooked_take_paste(std::string* text) { hooked_inner->take_paste(text); }
void hooked_send_clipboard(const std::string& sequence) { hooked_inner->send_clipboard(sequence); }

// The entries are matched by position, so they must follow the member order of platform_backend.
const platform_backend hooked_backend = {
    hooked_read_byte, hooked_key_waiting, hooked_flush,          hooked_shutdown,
    hooked_exit,      hooked_take_paste,  hooked_send_clipboard,
};

// Installs the hook for one run and takes it away again.
class hook_installation {
  public:
    // Wraps whichever backend is current at this moment, so it has to be made after the headless
    // one has started. An empty hook changes nothing.
    explicit hook_installation(const std::function<bool()>& hook) {
        if (!hook) return;
        hooked_inner = platform;
        running_hook = &hook;
        platform = &hooked_backend;
    }
    ~hook_installation() {
        if (running_hook == nullptr) return;
        // Puts the inner backend back only if the hooked one is still in place.
        if (platform == &hooked_backend) platform = hooked_inner;
        running_hook = nullptr;
        hooked_inner = nullptr;
    }
    // A copy's destructor would take the hook away while the run still needs it.
    hook_installation(const hook_installation&) = delete;
    hook_installation& operator=(const hook_installation&) = delete;
};

}  // namespace

trel_harness::trel_harness() {
    std::string pattern = (fs::temp_directory_path() / "trel-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters in the string, which is why it gets
    // data() and why pattern is read afterwards.
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    root_ = pattern;
    work_ = root_ + "/work";
    home_ = root_ + "/home";
    fs::create_directories(work_);
    fs::create_directories(home_);
}

trel_harness::~trel_harness() {
    release_run();
    if (input_fd_ >= 0) close(input_fd_);
    std::error_code ignored;
    // The form with an error code does not throw, which a destructor must not do.
    fs::remove_all(root_, ignored);
}

// A null value means that the variable is absent during the run. Entries are applied in order, so
// the last one for a name wins.
void trel_harness::set_environment(const std::string& name, const char* value) {
    environment_.emplace_back(name, value != nullptr ? std::string(value) : unset_value);
}

void trel_harness::give_standard_input(const std::string& text, input_end end) {
    if (input_fd_ >= 0) close(input_fd_);
    if (end == input_end::ends) {
        // A file, so that a text of any size is there at once.
        std::string path = root_ + "/standard-input";
        write_bytes(path, text);
        input_fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        return;
    }
    // The pipe's write end stays open in input_writer_, so a reader that has taken the text waits
    // for more and does not see the end of input.
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) ADD_FAILURE() << "pipe failed";
    // Nothing reads from the pipe yet, so the text must fit into its buffer, 64 KiB by default on
    // Linux; a longer one would block here.
    if (write(ends[1], text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        ADD_FAILURE() << "the pipe took less than the text";
    if (input_writer_ >= 0) close(input_writer_);
    input_fd_ = ends[0];
    input_writer_ = ends[1];
}

// The harness takes over the descriptor and closes it if no run uses it.
void trel_harness::give_standard_input_descriptor(int fd) {
    if (input_fd_ >= 0) close(input_fd_);
    input_fd_ = fd;
}

void trel_harness::write_file(const std::string& name, const std::string& content) const {
    write_bytes(work_ + "/" + name, content);
}

void trel_harness::write_home_file(const std::string& name, const std::string& content) const {
    write_bytes(home_ + "/" + name, content);
}

void trel_harness::write_options(const options_record& record) const {
    // The options file is the plain memory image of the record, so its layout is that of the
    // struct.
    write_home_file("trel386.opt",
                    std::string(reinterpret_cast<const char*>(&record), sizeof record));
}

// A file that is missing gives an empty string; file_exists tells the two apart.
std::string trel_harness::read_file(const std::string& name) const {
    std::ifstream in(work_ + "/" + name, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

bool trel_harness::file_exists(const std::string& name) const {
    return fs::exists(work_ + "/" + name);
}

// Frees what a run that did not end left behind: its files and buffers,
// the windows' saved cells, the grid.  The next run's init_globals resets
// the rest.
void trel_harness::release_run() {
    // Does nothing before the first run or when called again, so both run_bytes and the destructor
    // can call it.
    if (!ran_) return;
    ran_ = false;
    if (text_input_given >= 0) close(text_input_given);  // a run that did not take it
    text_input_given = -1;
    if (input_writer_ >= 0) close(input_writer_);
    input_writer_ = -1;
    release_open_files();
    reserve_release();
    window_init_globals();
    terminal_init_globals();
    headless_stop();
    terminal_utf8 = false;  // what the next run's locale decides again
}

void trel_harness::run(const std::vector<std::string>& args, const std::string& script, int columns,
                       int rows) {
    std::string bytes, error;
    if (!key_script_parse(script, &bytes, &error)) {
        ADD_FAILURE() << "bad key script: " << error;
        // Nothing was run, so the screen and status still belong to the run before.
        return;
    }
    run_bytes(args, bytes, columns, rows);
}

void trel_harness::run_bytes(const std::vector<std::string>& args, const std::string& bytes,
                             int columns, int rows) {
    release_run();
    // Declared before the hook, so on return the hook goes first and the environment is put back
    // last.
    run_environment environment(work_, home_, locale_, environment_);
    headless_start(columns, rows);
    text_input_given = input_fd_;
    // The descriptor now belongs to the run; the next run gets standard input only if it is given
    // again.
    input_fd_ = -1;
    window_init_globals();
    terminal_init_globals();
    init_globals();
    headless_queue_keys(bytes);
    // Set before the editor starts, so that a run ending in any exception is still cleaned up.
    ran_ = true;

    std::vector<std::string> words = {"trel"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of words, so words must not change from here on. The
    // closing null follows the argv convention and is not counted in the first argument below.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    exited_ = false;
    // Stays -1 if the keys run out before the editor exits.
    status_ = -1;
    hook_installation hook(key_hook_);
    try {
        trel_main(static_cast<int>(words.size()), argv.data());
        ADD_FAILURE() << "trel_main returned";
    } catch (const headless_exit& e) {
        exited_ = true;
        status_ = e.status;
    } catch (const headless_keys_exhausted&) {}
    keys_left_ = headless_keys_left();
    columns_ = video_columns;
    rows_ = video_rows;
    // The grid goes away with the next release, so the cells are copied, using the size the screen
    // has at the end of the run.
    cells_.assign(video_grid, video_grid + columns_ * rows_);
    cursor_column_ = video_cursor_column;
    cursor_row_ = video_cursor_row;
}

std::string trel_harness::row(int r) const { return text(0, r, columns_); }

std::string trel_harness::row_text(int r) const {
    std::string s = row(r);
    // On a blank row find_last_not_of gives npos, and npos + 1 is 0, so the whole row is erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

std::string trel_harness::text(int column, int r, int length) const {
    std::string s;
    // Stops at the right edge: 5 cells from column 78 of 80 give only two. Cells left of the
    // screen or on a row outside it count as a NUL character.
    for (int c = column; c < column + length && c < columns_; c++) {
        bool inside = c >= 0 && r >= 0 && r < rows_;
        s += inside ? cell_text(cells_[r * columns_ + c]) : std::string(1, '\0');
    }
    return s;
}

std::string trel_harness::screen_text() const {
    std::vector<std::string> lines;
    for (int r = 0; r < rows_; r++) lines.push_back(row_text(r));
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

// Gives 0 outside the screen. Cells are stored row by row: column 5 of row 2 at 80 columns is cell
// 165.
uint8_t trel_harness::character(int column, int r) const {
    if (column < 0 || column >= columns_ || r < 0 || r >= rows_) return 0;
    return cells_[r * columns_ + column].character;
}

uint8_t trel_harness::attribute(int column, int r) const {
    if (column < 0 || column >= columns_ || r < 0 || r >= rows_) return 0;
    return cells_[r * columns_ + column].attribute;
}
