#pragma once
#include "platform/settings/whole_file.h"

#include <QIODevice>

namespace settings {

// A device for writers that produce a file piece by piece (a PDF, a picture, an archive
// entry). Everything goes unbuffered into a work file beside the target; the first failed
// write throws the work away, and every later write and the commit fail, so a writer that
// does not check its writes still cannot replace the file with a cut one. Closed or
// destroyed without commit, it leaves the target as it was. The work file is held while
// it is written (settings/work_files.h): opening removes those a stopped writer left.
class FileWriter : public QIODevice {
public:
    explicit FileWriter(const QString& path, const WriteOptions& options = {});
    ~FileWriter() override;
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Opens the work file; only WriteOnly is accepted.
    bool open(OpenMode mode = QIODevice::WriteOnly) override;
    // Puts what was written in the target's place (writeWholeFile). False, with
    // errorString() in the program's language, when the target was not replaced.
    bool commit();
    // Throws away what was written.
    void cancel();
    void close() override;

    QString fileName() const { return path_; }
    // The errno of the last failure (EEXIST: a file made only when missing found its name
    // taken), or 0.
    int systemError() const { return systemError_; }
    bool seek(qint64 pos) override;
    qint64 size() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    void fail(int errorNumber);
    void dropWork();

    QString path_;
    WriteOptions options_;
    QString target_;
    QString work_;
    int fd_ = -1;
    int systemError_ = 0;
};

} // namespace settings
