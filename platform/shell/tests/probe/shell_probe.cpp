// Started by tests: appends one block to the file named by SHELL_PROBE_OUT, written in a
// single call so that blocks of probes started together never interleave:
//   cwd=<working folder>
//   arg=<each argument>
//   end
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    const char* out = std::getenv("SHELL_PROBE_OUT");
    if (!out)
        return 2;
    std::string block = "cwd=" + std::filesystem::current_path().string() + "\n";
    for (int i = 1; i < argc; ++i)
        block += std::string("arg=") + argv[i] + "\n";
    block += "end\n";
    const int fd = ::open(out, O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0)
        return 3;
    const bool ok = ::write(fd, block.data(), block.size()) == static_cast<ssize_t>(block.size());
    ::close(fd);
    return ok ? 0 : 4;
}
