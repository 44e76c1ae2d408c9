#pragma once
#include <QFile>
#include <QString>

namespace arcanilla {

// Writes a file under a temporary name beside its target and puts it in place, replacing
// what was there, only once it is whole. Dropped without commit, it leaves the target as it was.
class WholeFile {
public:
    explicit WholeFile(const QString& target);
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    bool open();
    bool write(const char* data, qint64 size);
    bool commit();
    QString errorString() const { return error_; }
    QString fileName() const { return target_; }

private:
    QString target_;
    QFile part_;
    QString error_;
    bool committed_ = false;
};

} // namespace arcanilla
