#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

class QTemporaryDir;

namespace testing_support {

// Points <PROGRAM>_HOME at a fresh temporary folder for the lifetime of the object,
// so a test never touches the user's real data. The old value comes back afterwards.
class TempHome {
public:
    explicit TempHome(const QString& program);
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    QString path() const;
    QString file(const QString& name) const;

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QByteArray variable_;
    QByteArray previous_;
    bool hadPrevious_ = false;
};

} // namespace testing_support
