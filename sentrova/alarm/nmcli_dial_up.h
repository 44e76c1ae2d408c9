#pragma once
#include "sentrova/alarm/dial_up.h"

#include <QElapsedTimer>
#include <memory>

class QProcess;

namespace sentrova {

// Dial-up through NetworkManager's command-line tool: its mobile-broadband, PPPoE and ADSL
// connections are the phone book. The password goes to the tool on its standard input.
class NmcliDialUp final : public DialUp {
public:
    explicit NmcliDialUp(QString program = QStringLiteral("nmcli"));
    ~NmcliDialUp() override;

    QStringList entries() override;
    int dial(const DialRequest& request, QString* failure) override;
    LinkState state() override;
    int hangUp() override;

private:
    struct Run {
        int exitCode = -1; // -1: the tool did not run
        QByteArray out;
    };
    Run run(const QStringList& arguments, const QByteArray& input = {}) const;
    // Name and type of each connection the tool lists with these arguments.
    QList<QStringList> connections(const QStringList& arguments) const;
    LinkState look();

    QString program_;
    QString entry_; // the entry dialled last
    std::unique_ptr<QProcess> up_;
    LinkState last_ = LinkState::None;
    QElapsedTimer lastLook_;
};

} // namespace sentrova
