/*
 * Runs the game for tests in two ways: built inside the test's process, or started as a child
 * program and spoken to over pipes. Both take script commands and answer a dump in JSON, so the
 * queries about windows and texts work on either. Game arguments get their defaults in one place
 * and read the script from standard input. Launch or Start must come before an in-process game can
 * run a script. A child belongs to its object, whose destructor kills it if it still runs, waits
 * for it and closes its streams.
 */
#include "support/Play.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "net/login/LoginModel.h"
#include "runtime/io/Files.h"
#include "runtime/io/Network.h"

namespace Testing {
namespace {

using namespace ProjectApp;

// Only the option's name is looked up: with {"--seed", "7"} given, the default {"--seed", "1"} is
// left out whole.
Arguments WithDefault(Arguments arguments, const Arguments& option) {
    return std::ranges::count(arguments, option.front()) > 0 ? arguments : arguments + option;
}

Arguments GameArguments(Arguments arguments) {
    for (const Arguments& option : {Arguments{"--data", Paths::Data()}, Arguments{"--seed", "1"}, Later(0)}) {
        arguments = WithDefault(arguments, option);
    }
    return arguments + Arguments{"--headless", "--script", "-"};
}

// The strings must outlive the list.
std::vector<char*> PointerList(Arguments& words) {
    std::vector<char*> pointers;
    for (std::string& word : words) pointers.push_back(word.data());
    // posix_spawn finds the end of the list by this null. ParseOptions gets the count without it.
    pointers.push_back(nullptr);
    return pointers;
}

std::string Uid() {
    return GetModel<LoginModel>()->loginData->uid;
}

}  // namespace

Arguments operator+(Arguments first, const Arguments& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

Arguments Later(std::int64_t seconds) {
    return {"--now", std::to_string(static_cast<std::int64_t>(kStartTime) + seconds)};
}

std::filesystem::path Folder(const std::string& name) {
    std::filesystem::create_directories(Paths::Data() / name);
    return Paths::Data() / name;
}

void Player::ReachMainScreen() {
    Run(Format("until started\nsend ui {0}\nwait 0.4", UICtrlMsg::PrivacyNoticeUI_Close));
}

bool Player::IsOpen(const std::string& window) {
    // Kept in a local so that begin and end belong to the same array; two dumps would give
    // iterators of different objects.
    const Json windows = Dump()["windows"];
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

std::string Player::Text(const std::string& path) {
    return Dump()["texts"].value(path, "(not shown)");
}

bool Player::Shows(const std::string& text) {
    const Json texts = Dump()["texts"];
    return std::any_of(texts.begin(), texts.end(),
                       [&](const Json& shown) { return shown.get<std::string>().find(text) != std::string::npos; });
}

void Player::Shot(const std::string& name) {
    if (const char* folder = std::getenv("PEXA_SHOTS")) Run(Format("shot {0}/{1}.png", folder, name));
}

void GameTest::Launch(const Arguments& arguments) {
    Arguments words = Arguments{"pexa"} + GameArguments(arguments);
    game_ = std::make_unique<Desktop::DesktopGame>(*Desktop::ParseOptions(words.size(), PointerList(words).data()));
    driver_ = std::make_unique<Desktop::ScriptDriver>(*game_, output_);
}

void GameTest::Start(const Arguments& arguments) {
    Launch(arguments);
    Run(Format("until started\nsend ui {0}", UICtrlMsg::PrivacyNoticeUI_Close));
}

void GameTest::BringServerBack() {
    game_->StartServer();
    Run("wait 20");
}

// The driver was built on the game, so it goes first. A second call does nothing, so a test may
// quit before TearDown does.
void GameTest::Quit() {
    driver_.reset();
    game_.reset();
}

// Quits before looking at the errors, so those logged during shutdown count too.
void GameTest::TearDown() {
    Quit();
    if (!allowsErrors_) {
        EXPECT_THAT(log.errors, testing::IsEmpty());
    }
}

void GameTest::Run(const std::string& script) {
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) driver_->RunLine(line);
}

Json GameTest::Dump() {
    // Earlier commands may have left output here, and the parser accepts nothing but the one JSON
    // text.
    output_.str("");
    Run("dump");
    return Json::parse(output_.str());
}

Json GameTest::Account() {
    return Json::parse(Game().TestServer().ReadAccount(Uid()));
}

void GameTest::PatchAccount(const Json& patch) {
    Game().TestServer().PatchAccount(Uid(), patch.dump());
}

Process::Process(const std::string& program, const Arguments& arguments) : complaints_(std::tmpfile()) {
    // Writing to a program that has ended then fails in Write, where it becomes an exception, and
    // does not kill the test.
    std::signal(SIGPIPE, SIG_IGN);
    int input[2], output[2];
    // The child keeps only the copies that dup2 makes. If it inherited the write end of its own
    // input, it would never see that input end.
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("Cannot make pipes");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fileno(complaints_), STDERR_FILENO);

    Arguments words = Arguments{Paths::Assets().parent_path() / program} + arguments;
    const int error = posix_spawn(&pid_, words[0].c_str(), &actions, nullptr, PointerList(words).data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held the child's end of the output open, ReadLine would never meet the
    // end of it.
    close(input[0]);
    close(output[1]);
    input_ = input[1];
    output_ = fdopen(output[0], "r");
    if (error != 0) throw std::runtime_error("Cannot start " + words[0]);
}

Process::~Process() {
    Stop(SIGKILL);
    std::fclose(output_);
    std::fclose(complaints_);
}

void Process::Write(const std::string& text) {
    if (write(input_, text.data(), text.size()) < 0) throw std::runtime_error("The program has ended: " + Complaints());
}

std::string Process::ReadLine() {
    std::string line;
    for (int c; (c = std::fgetc(output_)) != '\n'; line += static_cast<char>(c)) {
        if (c == EOF) throw std::runtime_error("The program has ended: " + Complaints());
    }
    return line;
}

int Process::Stop(int signal) {
    if (pid_ < 0) return -1;
    if (signal != 0) kill(pid_, signal);
    // Closed before the wait, so a program that reads until its input ends can finish; the other
    // order could wait forever.
    close(input_);
    int status = 0;
    // Forgetting the pid makes later calls return -1, and keeps the destructor from signalling a
    // reused number. Exit code 3 gives 3; death by SIGKILL, signal 9, gives 137.
    waitpid(std::exchange(pid_, -1), &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string Process::Complaints() const {
    // Opening the file anew through /proc gives a separate read position, so reading does not move
    // the offset at which the child writes.
    return Files::Read(Format("/proc/self/fd/{0}", fileno(complaints_))).value_or("");
}

GameProcess::GameProcess(const Arguments& arguments) : Process("pexa", GameArguments(arguments)) {}

void GameProcess::Run(const std::string& script) {
    Write(script + "\n");
    // The answer to a dump comes after the script's commands, so reading it waits for them.
    Dump();
}

Json GameProcess::Dump() {
    Write("dump\n");
    return Json::parse(ReadLine());
}

// The base class starts the program before url_ reads its first line. Port 0 lets the system
// choose, and that line tells which port it chose.
ServerProcess::ServerProcess(const std::filesystem::path& data, const Arguments& arguments)
    : Process("pexa-server", WithDefault(arguments + Arguments{"--data", data}, {"--listen", "127.0.0.1:0"})),
      url_(ReadLine().substr(std::string_view("listening on ").size())),
      certificate_(data / "server.crt") {}

Arguments ServerProcess::ClientArguments() const {
    return Arguments{"--server", url_} + (url_.starts_with("wss:") ? Arguments{"--ca", certificate_} : Arguments{});
}

std::string ServerProcess::Address() const {
    const Url url = *Url::Parse(url_);
    return url.host + ":" + url.port;
}

}  // namespace Testing
