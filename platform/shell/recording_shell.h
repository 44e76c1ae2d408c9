#pragma once
#include "platform/shell/shell.h"

#include <QUrl>
#include <vector>

namespace shell {

// A stand-in for the desktop that records what a program asked of it instead of doing it.
// It is the shell in force from construction to destruction.
class RecordingShell : public Shell {
public:
    struct Call {
        enum Kind { OpenUrl, Start, Help } kind = OpenUrl;
        QUrl url;                                // OpenUrl
        QString program;                         // Start
        QStringList arguments;                   // Start
        QString workingFolder;                   // Start
        WindowState state = WindowState::Normal; // Start
        QString book;                            // Help
        int context = 0;                         // Help
    };

    RecordingShell();
    ~RecordingShell() override;
    RecordingShell(const RecordingShell&) = delete;
    RecordingShell& operator=(const RecordingShell&) = delete;

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> callsOf(Call::Kind kind) const;
    void clear() { calls_.clear(); }

    // What calls of a kind answer (true unless set); a refused call is still recorded.
    void setResult(Call::Kind kind, bool result);

    bool openUrl(const QUrl& url) override;
    bool startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder,
                       WindowState state) override;
    bool showHelp(const QString& book, int context) override;

private:
    std::vector<Call> calls_;
    bool results_[3] = {true, true, true};
    Shell* previous_ = nullptr;
};

} // namespace shell
