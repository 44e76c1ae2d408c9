#pragma once
#include <QString>

namespace forms {

// Guard against a second running copy of a program (the old App.PrevInstance), held for
// the life of the object. The lock lives in the program's data folder, so copies that
// work on different data folders do not exclude each other; nothing is made anywhere
// else when that folder cannot be made or written.
class SingleInstance {
public:
    enum class Outcome {
        First,             // this is the only running copy
        AlreadyRunning,    // another copy holds the lock
        FolderNotMade,     // the data folder cannot be made
        FolderNotWritable, // the lock cannot be made in the data folder
    };

    explicit SingleInstance(const QString& program);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Outcome outcome() const { return outcome_; }
    bool isFirst() const { return outcome_ == Outcome::First; }
    QString folder() const { return folder_; }

    // What the user is told when the data folder cannot be made or written: the folder
    // and the system's reason, in the program's language (settings/language.h). Empty for
    // the other outcomes.
    QString folderProblem() const;

private:
    Outcome outcome_ = Outcome::First;
    QString folder_;
    QString reason_;
    int fd_ = -1;
};

} // namespace forms
