#include "tests/support/suite_run.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace testsupport {
namespace {

constexpr char mark[] = "TEEBOOK_TEST_RUN";

// Starts the watcher on folder, reading the pipe's end `watched`: in a
// session of its own, and not a child of this process, so that whatever
// ends this process and its children (a time-out's kill walks the tree)
// leaves it; with its output on /dev/null, so that nobody waits for it to
// close ours. Only calls a forked process may make run between fork and exec.
bool start_watcher(const QByteArray& folder, int watched) {
    const QByteArray script = QByteArray(TEST_SOURCE_DIR) + "/tests/support/suite-watcher";
    const QByteArray bash = "/bin/bash";
    std::vector<char*> argv{const_cast<char*>(bash.constData()),
                            const_cast<char*>(script.constData()),
                            const_cast<char*>(folder.constData()), nullptr};
    // The watcher's own environment is the suite's without the mark: it must
    // not count itself among the suite's processes.
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, mark, sizeof(mark) - 1) != 0 || (*e)[sizeof(mark) - 1] != '=')
            envp.push_back(*e);
    envp.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        setsid();
        if (fork() == 0) {
            dup2(watched, 0);
            const int null = open("/dev/null", O_RDWR);
            dup2(null, 1);
            dup2(null, 2);
            execve(argv[0], argv.data(), envp.data());
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return true;
}

} // namespace

void watch_suite_run() {
    static bool done = false;
    if (done || qEnvironmentVariableIsSet(mark))
        return;
    done = true;
    QByteArray folder = qEnvironmentVariableIsEmpty("TEEBOOK_TEST_RUNS_DIR")
                            ? QByteArray("/tmp")
                            : qgetenv("TEEBOOK_TEST_RUNS_DIR");
    folder += "/teebook-run.XXXXXX";
    if (!mkdtemp(folder.data())) {
        std::perror("watch_suite_run: no temporary folder");
        return;
    }
    // Open to the servers' own users, which run in folders made inside it.
    chmod(folder.constData(), 0755);
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0 || !start_watcher(folder, ends[0])) {
        std::perror("watch_suite_run: no watcher");
        return;
    }
    // The writing end stays open as long as this process runs, and only in
    // it: the programs it starts do not keep it (close on exec).
    close(ends[0]);
    qputenv(mark, folder);
    qputenv("TMPDIR", folder);
}

} // namespace testsupport
