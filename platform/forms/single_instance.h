#pragma once
#include <QString>
#include <memory>

class QLockFile;

namespace forms {

// Guard against a second running copy of a program (the old App.PrevInstance), held for
// the life of the object. The lock lives in the program's data folder, so copies that
// work on different data folders do not exclude each other.
class SingleInstance {
public:
    explicit SingleInstance(const QString& program);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this is the only running copy.
    bool isFirst() const;

private:
    std::unique_ptr<QLockFile> lock_;
    bool first_ = false;
};

} // namespace forms
