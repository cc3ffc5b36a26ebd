#pragma once
// kelvara-calc run as a user runs it, for the tests of the tool: the built executable in a
// folder of the test's own, with no display in its environment; its exit status, standard
// output and standard error.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace kelvara {

namespace fs = std::filesystem;
using nlohmann::json;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string contents(const fs::path &path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The text of a PDF as pdftotext reads it, in the layout of its pages.
inline std::string pdfText(const fs::path &pdf)
{
    const std::string command = "pdftotext -layout '" + pdf.string() + "' -";
    std::string text;
    if (FILE *pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, n);
        pclose(pipe);
    }
    return text;
}

inline bool havePdfToText()
{
    return std::system("command -v pdftotext >/dev/null 2>&1") == 0;
}

class KelvaraCalc : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "kelvara-calc-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path file(const char *name) const { return dir_ / name; }

    fs::path program_ = KELVARA_CALC;

    // Where the tool's standard output goes: a file the test reads, a full device, nowhere
    // (closed), or a pipe the test reads.
    enum class Output { File, Full, Closed, Pipe };

    // The folder the tool runs in; empty: the test's own.
    fs::path workingFolder_;

    // Runs the tool with DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM removed from the
    // environment and `extraEnvironment` ("NAME=value") added.
    Outcome run(std::vector<std::string> args,
                std::initializer_list<std::string> extraEnvironment = {},
                Output output = Output::File) const
    {
        std::vector<std::string> environment;
        for (char **e = environ; *e; ++e) {
            const std::string entry(*e);
            const std::string name = entry.substr(0, entry.find('='));
            if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM")
                environment.push_back(entry);
        }
        environment.insert(environment.end(), extraEnvironment);
        args.insert(args.begin(), program_.string());

        const auto pointers = [](std::vector<std::string> &texts) {
            std::vector<char *> p;
            for (std::string &t : texts)
                p.push_back(t.data());
            p.push_back(nullptr);
            return p;
        };
        std::vector<char *> argv = pointers(args);
        std::vector<char *> envp = pointers(environment);
        const fs::path out = dir_ / ".stdout";
        const fs::path err = dir_ / ".stderr";

        int pipeEnds[2] = {-1, -1};
        if (output == Output::Pipe && pipe(pipeEnds) != 0)
            return {};
        const pid_t child = fork();
        if (child == 0) {
            if (!workingFolder_.empty() && chdir(workingFolder_.c_str()) != 0)
                _exit(126);
            const int o = output == Output::Full ? open("/dev/full", O_WRONLY)
                          : output == Output::Pipe
                              ? pipeEnds[1]
                              : open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(o, STDOUT_FILENO);
            dup2(e, STDERR_FILENO);
            if (output == Output::Closed)
                close(STDOUT_FILENO);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        std::string piped;
        if (output == Output::Pipe) {
            close(pipeEnds[1]);
            char buffer[4096];
            for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
                piped.append(buffer, static_cast<std::size_t>(got));
            close(pipeEnds[0]);
        }
        int status = 0;
        waitpid(child, &status, 0);
        Outcome result{WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                       output == Output::Pipe ? piped : contents(out), contents(err)};
        fs::remove(out);
        fs::remove(err);
        return result;
    }

    // Runs with --json and parses what it printed; a failure fails the test.
    json runJson(std::vector<std::string> args) const
    {
        args.emplace_back("--json");
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        return json::parse(r.out);
    }

    fs::path dir_;
};

} // namespace kelvara
