/*
 * Drives dial-up by running an external command-line tool as a child process. Short blocking runs
 * through run() list the connections, set the user name, read the state and take the link down.
 * dial() leaves one long-running "connection up" process in up_ that is polled rather than waited
 * on. connections() splits the tool's terse output with terseFields and keeps only rows of the
 * dial types, so entries() and dial() see only those. state() reuses look()'s last answer in last_
 * for up to kLookEveryMs, and asks again at once when up_ has finished.
 */
#include "sentrova/alarm/nmcli_dial_up.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace sentrova {

namespace {

// Compared with the second (TYPE) field of each terse row; rows of any other type are not dial-up
// entries.
const QStringList kDialTypes
    = {QStringLiteral("gsm"), QStringLiteral("cdma"), QStringLiteral("pppoe"), QStringLiteral("adsl")};
// Limit for each short tool run to start and again to finish, and for the dial process to start.
constexpr int kToolMs = 10000;
constexpr int kLookEveryMs = 500;

// The fields of one line of the tool's terse output: ':' parts them, "\:" and "\\" stand
// for themselves.
QStringList terseFields(const QString& line)
{
    // Starting with one empty field makes an empty line one empty field and a trailing ':' a
    // trailing empty field, e.g. "My\:Net:gsm" gives {"My:Net", "gsm"}.
    QStringList fields{QString()};
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        // A backslash with nothing after it has no next character to take, so it falls through and
        // is kept as itself.
        if (c == QLatin1Char('\\') && i + 1 < line.size())
            fields.last() += line.at(++i);
        else if (c == QLatin1Char(':'))
            fields << QString();
        else
            fields.last() += c;
    }
    return fields;
}

QString cannotDial(const QString& why) { return QStringLiteral("Cannot use phone device !!! ") + why; }

} // namespace

NmcliDialUp::NmcliDialUp(QString program) : program_(std::move(program)) {}

NmcliDialUp::~NmcliDialUp()
{
    // Only a dial still in progress is killed; no "connection down" is run, so a link already up
    // stays up.
    if (up_ && up_->state() != QProcess::NotRunning) {
        up_->kill();
        up_->waitForFinished(1000);
    }
}

// A default Run (exit code -1, no output) comes back when the tool does not start or does not
// finish within kToolMs, and a crash also reports -1; standard error is never read.
NmcliDialUp::Run NmcliDialUp::run(const QStringList& arguments, const QByteArray& input) const
{
    QProcess p;
    p.start(program_, arguments);
    if (!p.waitForStarted(kToolMs))
        return {};
    if (!input.isEmpty())
        p.write(input);
    // Closed even without input, so a tool that reads its standard input sees its end instead of
    // waiting.
    p.closeWriteChannel();
    // A hung tool is killed and waited for briefly so no running process outlives the local
    // QProcess.
    if (!p.waitForFinished(kToolMs)) {
        p.kill();
        p.waitForFinished(1000);
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput()};
}

QList<QStringList> NmcliDialUp::connections(const QStringList& arguments) const
{
    QList<QStringList> found;
    const Run r = run(arguments);
    // A failed listing looks the same to callers as a listing with no dial-up entries.
    if (r.exitCode != 0)
        return found;
    for (const QString& line : QString::fromUtf8(r.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList f = terseFields(line);
        // The whole field list is kept, so callers take the name from index 0 and the type from
        // index 1.
        if (f.size() >= 2 && kDialTypes.contains(f.at(1)))
            found << f;
    }
    return found;
}

QStringList NmcliDialUp::entries()
{
    QStringList names;
    for (const QStringList& c : connections({QStringLiteral("-t"), QStringLiteral("-f"), QStringLiteral("NAME,TYPE"),
                                             QStringLiteral("connection"), QStringLiteral("show")}))
        names << c.at(0);
    return names;
}

// 0 means only that the "connection up" process started; state() tells whether the link came up.
// Other codes: 602 a dial still running, 1 no tool or no such entry, 2 user name refused, 3
// process did not start.
int NmcliDialUp::dial(const DialRequest& request, QString* failure)
{
    if (up_ && up_->state() != QProcess::NotRunning) {
        *failure = QStringLiteral("Port Used !!!");
        return 602;
    }
    if (QStandardPaths::findExecutable(program_).isEmpty()) {
        const QString tool = QFileInfo(program_).fileName();
        *failure = cannotDial(QStringLiteral("(the dial-up tool \"%1\" is not installed)").arg(tool));
        return 1;
    }
    QString type;
    // When two rows share the name, the type of the last one wins.
    for (const QStringList& c : connections({QStringLiteral("-t"), QStringLiteral("-f"), QStringLiteral("NAME,TYPE"),
                                             QStringLiteral("connection"), QStringLiteral("show")}))
        if (c.at(0) == request.entry)
            type = c.at(1);
    if (type.isEmpty()) {
        *failure = cannotDial(QStringLiteral("(no dial-up entry \"%1\")").arg(request.entry));
        return 1;
    }
    if (!request.login.isEmpty()) {
        // Stores the user name in the saved connection under "<type>.username", e.g.
        // "pppoe.username", so it stays there after this call.
        const Run r = run({QStringLiteral("connection"), QStringLiteral("modify"), QStringLiteral("id"), request.entry,
                           type + QStringLiteral(".username"), request.login});
        if (r.exitCode != 0) {
            *failure = cannotDial(QStringLiteral("(the user name could not be set)"));
            return 2;
        }
    }
    // The process runs on its own with "--wait 120" bounding how long the tool waits for
    // activation; dial() does not wait for it.
    QStringList arguments{QStringLiteral("--wait"), QStringLiteral("120"), QStringLiteral("connection"),
                          QStringLiteral("up"),     QStringLiteral("id"),  request.entry};
    QByteArray secrets;
    if (!request.login.isEmpty() && !request.password.isEmpty()) {
        // The password travels through the tool's standard input, never its arguments, as one line
        // such as "pppoe.password:secret\n"; only when both login and password are set.
        arguments << QStringLiteral("passwd-file") << QStringLiteral("/dev/stdin");
        secrets = (type + QStringLiteral(".password:") + request.password + QLatin1Char('\n')).toUtf8();
    }
    // Any earlier, finished up process is dropped here.
    up_ = std::make_unique<QProcess>();
    up_->start(program_, arguments);
    if (!up_->waitForStarted(kToolMs)) {
        *failure = cannotDial(QStringLiteral("(%1 does not run)").arg(program_));
        up_.reset();
        return 3;
    }
    up_->write(secrets);
    up_->closeWriteChannel();
    // Setting entry_ and Connecting makes look() follow this entry, and the invalidated timer
    // makes the next state() look at once.
    entry_ = request.entry;
    last_ = LinkState::Connecting;
    lastLook_.invalidate();
    return 0;
}

LinkState NmcliDialUp::look()
{
    // Only a failed exit ends here; a clean exit keeps up_ so the entry's state is still read
    // below.
    if (up_ && up_->state() == QProcess::NotRunning
        && (up_->exitStatus() != QProcess::NormalExit || up_->exitCode() != 0)) {
        // The tool gave up: refused, or the line dropped while it came up.
        up_.reset();
        return LinkState::Disconnected;
    }
    // While a dial of ours is current, only the dialled entry's own state counts.
    if (!entry_.isEmpty() && (up_ || last_ == LinkState::Connecting || last_ == LinkState::Connected)) {
        const Run r = run({QStringLiteral("-t"), QStringLiteral("-f"), QStringLiteral("GENERAL.STATE"),
                           QStringLiteral("connection"), QStringLiteral("show"), QStringLiteral("id"), entry_});
        // Output such as "GENERAL.STATE:activated" gives "activated"; a failed run gives an empty
        // string.
        const QString state = QString::fromUtf8(r.out).trimmed().section(QLatin1Char(':'), 1);
        if (state == QLatin1String("activated"))
            return LinkState::Connected;
        // As long as the up process still runs, any other state reads as Connecting.
        if (state == QLatin1String("activating") || (up_ && up_->state() != QProcess::NotRunning))
            return LinkState::Connecting;
        return LinkState::Disconnected;
    }
    // With nothing dialled here, any active connection of a dial type, including one started
    // elsewhere, reads as Connected.
    const QList<QStringList> active
        = connections({QStringLiteral("-t"), QStringLiteral("-f"), QStringLiteral("NAME,TYPE"),
                       QStringLiteral("connection"), QStringLiteral("show"), QStringLiteral("--active")});
    return active.isEmpty() ? LinkState::None : LinkState::Connected;
}

LinkState NmcliDialUp::state()
{
    // A zero wait lets QProcess notice an exited child without an event loop, so the check below
    // sees NotRunning.
    if (up_)
        up_->waitForFinished(0); // takes note of a finished tool
    // Looks again when never looked, when the cached answer is kLookEveryMs old, or when the up
    // process has just ended.
    if (!lastLook_.isValid() || lastLook_.elapsed() >= kLookEveryMs || (up_ && up_->state() == QProcess::NotRunning)) {
        last_ = look();
        lastLook_.start();
    }
    return last_;
}

// Returns the exit code of "connection down" (-1 when it did not run), or 0 when nothing was ever
// dialled; entry_ is kept, so a second call runs "down" again.
int NmcliDialUp::hangUp()
{
    if (up_ && up_->state() != QProcess::NotRunning) {
        up_->kill();
        up_->waitForFinished(1000);
    }
    up_.reset();
    if (entry_.isEmpty())
        return 0;
    const Run r = run({QStringLiteral("connection"), QStringLiteral("down"), QStringLiteral("id"), entry_});
    // Set even when "down" failed; the invalidated timer makes the next state() look again.
    last_ = LinkState::None;
    lastLook_.invalidate();
    return r.exitCode;
}

} // namespace sentrova
