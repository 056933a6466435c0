#pragma once

// Runs the simulated console in a child process and talks to its control port. The console is
// the link test executable started with "--sim-console"; its stderr is the caller's, so sanitizer
// reports of the console show in the test log.

#include <juce_core/juce_core.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace vexotest
{

class SimProcess
{
public:
    // Without a path the console is this executable; port 0 lets the console pick one.
    explicit SimProcess(juce::String executable = {}, int listenPort = 0, int udpListenPort = 0)
    {
        if (executable.isEmpty())
            executable = juce::File::getSpecialLocation(juce::File::currentExecutableFile).getFullPathName();
        int out[2];
        if (::pipe(out) != 0) return;
        const std::string exe = executable.toStdString();
        const std::string port = std::to_string(listenPort);
        const std::string udp = std::to_string(udpListenPort);
        std::vector<char*> argv{const_cast<char*>(exe.c_str()),
                                const_cast<char*>("--sim-console"),
                                const_cast<char*>("--tcp-port"),
                                const_cast<char*>(port.c_str()),
                                const_cast<char*>("--udp-port"),
                                const_cast<char*>(udp.c_str()),
                                nullptr};
        pid = ::fork();
        if (pid == 0)
        {
            // The console ends with the test process, even when that one crashes.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            ::execv(exe.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        if (pid < 0)
        {
            pid = -1;
            ::close(out[0]);
            return;
        }
        // The first line names the ports: "READY tcp=N control=M udp=K".
        std::string line;
        char c = 0;
        while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
        output = out[0];
        std::sscanf(line.c_str(), "READY tcp=%d control=%d udp=%d", &tcpPort, &controlPort, &udpPort);
        if (controlPort > 0) control.connect("127.0.0.1", controlPort, 2000);
    }

    ~SimProcess() { stop(); }

    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    bool ok() const { return tcpPort > 0 && control.isConnected(); }

    // One control command; its answer without the closing ".".
    std::string cmd(const std::string& line)
    {
        const std::string sent = line + "\n";
        if (control.write(sent.data(), static_cast<int>(sent.size())) != static_cast<int>(sent.size()))
            return {};
        std::string answer;
        char c = 0;
        while (control.read(&c, 1, true) == 1)
        {
            answer += c;
            if (answer.size() >= 2 && answer.compare(answer.size() - 2, 2, ".\n") == 0 &&
                (answer.size() == 2 || answer[answer.size() - 3] == '\n'))
                return answer.substr(0, answer.size() - 2);
        }
        return answer;
    }

    // Ends the console; its exit status (0 when it quit cleanly), or -1.
    int stop()
    {
        if (pid <= 0) return -1;
        freeze(false);
        if (control.isConnected()) cmd("quit");
        control.close();
        int status = 0;
        for (int i = 0; i < 500; i++)
        {
            if (::waitpid(pid, &status, WNOHANG) == pid)
            {
                if (WIFSIGNALED(status))
                    std::fprintf(stderr, "sim console ended by signal %d\n", WTERMSIG(status));
                pid = -1;
                if (output >= 0) ::close(output);
                output = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            ::usleep(10000);
        }
        std::fprintf(stderr, "sim console did not quit within 5 s\n");
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        pid = -1;
        if (output >= 0) ::close(output);
        output = -1;
        return -1;
    }

    // Stops and continues the whole console process: a console gone silent.
    void freeze(bool on)
    {
        if (pid > 0) ::kill(pid, on ? SIGSTOP : SIGCONT);
    }

    int tcpPort = 0;
    int controlPort = 0;
    int udpPort = 0;

private:
    pid_t pid = -1;
    int output = -1;
    juce::StreamingSocket control;
};

} // namespace vexotest
