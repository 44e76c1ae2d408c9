/*
 * Records each request made of the shell as a Call, in order, and answers with the result set for
 * its kind. Construction installs the recorder and keeps the shell it replaced; destruction puts
 * that shell back, so recorders nested in scope unwind like a stack.
 */
#include "platform/shell/recording_shell.h"

namespace shell {

RecordingShell::RecordingShell() { previous_ = install(this); }

RecordingShell::~RecordingShell() { install(previous_); }

std::vector<RecordingShell::Call> RecordingShell::callsOf(Call::Kind kind) const
{
    std::vector<Call> out;
    for (const Call& c : calls_)
        if (c.kind == kind)
            out.push_back(c);
    return out;
}

// results_ is indexed by the Kind value, 0 to 2.
void RecordingShell::setResult(Call::Kind kind, bool result) { results_[kind] = result; }

bool RecordingShell::openUrl(const QUrl& url)
{
    Call c;
    c.kind = Call::OpenUrl;
    c.url = url;
    calls_.push_back(c);
    return results_[Call::OpenUrl];
}

bool RecordingShell::startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder,
                                   WindowState state)
{
    Call c;
    c.kind = Call::Start;
    c.program = program;
    c.arguments = arguments;
    c.workingFolder = workingFolder;
    c.state = state;
    calls_.push_back(c);
    return results_[Call::Start];
}

bool RecordingShell::showHelp(const QString& book, int context)
{
    Call c;
    c.kind = Call::Help;
    c.book = book;
    c.context = context;
    calls_.push_back(c);
    return results_[Call::Help];
}

} // namespace shell
