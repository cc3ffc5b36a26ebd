// Every "$ kelvara-calc …" example of the README, run as a user would run it from the project's
// folder (a copy of docs/examples in a folder of its own), and what it prints compared with the
// lines the README shows under it; "..." there stands for any lines left out.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Example {
    int line = 0; // in the README
    std::string command;
    std::vector<std::string> printed;
};

std::string trimmedRight(std::string text)
{
    text.erase(text.find_last_not_of(" \t\r") + 1);
    return text;
}

// The examples: a line "    $ kelvara-calc …" in an indented block, and the lines under it up
// to the next command or the block's end.
std::vector<Example> readExamples(const fs::path &readme)
{
    std::ifstream in(readme);
    std::vector<Example> examples;
    bool open = false;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const bool indented = line.rfind("    ", 0) == 0;
        const std::string text = indented ? trimmedRight(line.substr(4)) : std::string();
        if (indented && text.rfind("$ kelvara-calc ", 0) == 0) {
            examples.push_back({number, text.substr(2), {}});
            open = true;
        } else if (indented && open && text.rfind("$ ", 0) != 0) {
            examples.back().printed.push_back(text);
        } else {
            open = false;
        }
    }
    return examples;
}

// The words of a command line as a POSIX shell splits them: blanks, '…' and "…".
std::vector<std::string> words(const std::string &command)
{
    std::vector<std::string> out;
    std::string word;
    bool inWord = false;
    char quote = 0;
    for (const char c : command) {
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                word += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
            inWord = true;
        } else if (c == ' ') {
            if (inWord)
                out.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        out.push_back(word);
    return out;
}

std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(trimmedRight(line));
    return out;
}

// Whether `got` reads as `shown`, where a "..." line of `shown` stands for any lines.
bool matches(const std::vector<std::string> &shown, std::size_t s,
             const std::vector<std::string> &got, std::size_t g)
{
    if (s == shown.size())
        return g == got.size();
    if (shown[s] == "...") {
        for (std::size_t k = g; k <= got.size(); ++k)
            if (matches(shown, s + 1, got, k))
                return true;
        return false;
    }
    return g < got.size() && got[g] == shown[s] && matches(shown, s + 1, got, g + 1);
}

// Runs the tool in `folder` with `args`; standard output, then standard error.
std::string run(const fs::path &folder, std::vector<std::string> args)
{
    args.front() = KELVARA_CALC;
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const fs::path out = folder / ".out", err = folder / ".err";
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDOUT_FILENO);
        dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const auto contents = [](const fs::path &path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    std::string printed = contents(out) + contents(err);
    fs::remove(out);
    fs::remove(err);
    return printed;
}

TEST(ReadmeExamples, PrintWhatTheReadmeShows)
{
    const fs::path source = KELVARA_SOURCE_DIR;
    const std::vector<Example> examples = readExamples(source / "README.md");
    ASSERT_GE(examples.size(), 10u) << "the README's examples were not found";
    for (const Example &example : examples) {
        SCOPED_TRACE("README line " + std::to_string(example.line) + ": " + example.command);
        std::string pattern = (fs::temp_directory_path() / "kelvara-readme-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        const fs::path folder = pattern;
        fs::create_directories(folder / "docs");
        fs::copy(source / "docs" / "examples", folder / "docs" / "examples",
                 fs::copy_options::recursive);
        const std::vector<std::string> got = lines(run(folder, words(example.command)));
        std::string gotText;
        for (const std::string &line : got)
            gotText += line + "\n";
        EXPECT_TRUE(matches(example.printed, 0, got, 0)) << "printed:\n" << gotText;
        fs::remove_all(folder);
    }
}

} // namespace
