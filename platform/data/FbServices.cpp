#include "FbServices.h"

#include "FbNative.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

using namespace Firebird;

namespace fb {

namespace {

// A parameter block, disposed of in every case.
class Block {
public:
    Block(Status& st, unsigned kind)
        : st_(st)
        , xpb_(master()->getUtilInterface()->getXpbBuilder(&st.w, kind, nullptr, 0))
    {
    }
    ~Block() { xpb_->dispose(); }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    void tag(unsigned char t) { xpb_->insertTag(&st_.w, t); }
    void text(unsigned char t, const QString& value) { xpb_->insertString(&st_.w, t, value.toUtf8().constData()); }
    void number(unsigned char t, int value) { xpb_->insertInt(&st_.w, t, value); }
    unsigned length() { return xpb_->getBufferLength(&st_.w); }
    const unsigned char* data() { return xpb_->getBuffer(&st_.w); }

private:
    Status& st_;
    IXpbBuilder* xpb_;
};

// The lines gbak ends a good run with; a run cut short (a truncated backup read by the engine
// itself, say) ends without it and without any error status.
const QString backupClosing = QStringLiteral("closing file, committing, and finishing");
const QString restoreClosing = QStringLiteral("finishing, closing, and going home");

// The standard input and output of gbak, carried by the services API, for the file names "stdin"
// and "stdout": the backup file then stays on this machine whatever machine runs the service.
const QString serviceInput = QStringLiteral("stdin");
const QString serviceOutput = QStringLiteral("stdout");

// The most the answer of one query holds, and the most of the backup one query sends: both stay
// below the 64 KiB a length of the wire protocol can say.
constexpr unsigned answerSize = 65000;
constexpr qint64 pieceSize = 60000;

// What a run of a service reads, writes and must end with.
struct Run {
    ServiceOutput output; // each line of the verbose output
    QString closingLine; // a good run writes a line that starts so; empty without verbose output
    QFile* input = nullptr; // the backup the service reads as its standard input
    QSaveFile* stream = nullptr; // receives the backup the service writes as its standard output
};

// Reads the items of an answer of the service manager, never past its end.
class Answer {
public:
    explicit Answer(const QByteArray& buffer)
        : p_(reinterpret_cast<const unsigned char*>(buffer.constData()))
        , end_(p_ + buffer.size())
    {
    }
    bool atEnd() const { return p_ >= end_ || *p_ == isc_info_end; }
    unsigned char tag() { return *p_++; }
    unsigned number(int bytes)
    {
        need(bytes);
        unsigned n = 0;
        for (int i = 0; i < bytes; ++i)
            n |= static_cast<unsigned>(p_[i]) << (8 * i);
        p_ += bytes;
        return n;
    }
    QByteArray data()
    {
        const unsigned length = number(2);
        need(length);
        const QByteArray d(reinterpret_cast<const char*>(p_), length);
        p_ += length;
        return d;
    }
    void skipRest() { p_ = end_; }

private:
    void need(qint64 bytes) const
    {
        if (end_ - p_ < bytes)
            throw Error(QStringLiteral("Malformed answer of the service manager"));
    }
    const unsigned char* p_;
    const unsigned char* end_;
};

// The send block of a query that hands the service the next piece of the backup it asked for;
// an empty piece tells it the backup has ended.
QByteArray nextPiece(QFile& input, unsigned wanted)
{
    QByteArray piece(std::min<qint64>(wanted, pieceSize), '\0');
    const qint64 read = input.read(piece.data(), piece.size());
    if (read < 0)
        throw Error(QStringLiteral("Cannot read the backup file %1: %2").arg(input.fileName(), input.errorString()));
    piece.truncate(read);
    QByteArray send;
    send.append(char(isc_info_svc_line));
    send.append(char(read & 0xff));
    send.append(char(read >> 8));
    send.append(piece);
    send.append(char(isc_info_end));
    return send;
}

// What the verbose lines of a run tell of its end.
class Verdict {
public:
    explicit Verdict(const QString& closingLine)
        : closingLine_(closingLine)
        , closed_(closingLine.isEmpty())
    {
    }

    void read(const QString& line)
    {
        QString text = line.trimmed();
        if (text.startsWith(QLatin1String("gbak:")))
            text = text.mid(5).trimmed();
        if (text.isEmpty())
            return;
        // A failure gbak writes, whether or not the service also sets an error status.
        if (text.startsWith(QLatin1String("ERROR:")))
            errors_ << text;
        if (!closed_ && text.startsWith(closingLine_))
            closed_ = true;
        lastLine_ = text;
    }

    // Throws unless the lines tell of a good end.
    void check() const
    {
        if (!errors_.isEmpty())
            throw Error(errors_.join(QLatin1Char('\n')));
        if (!closed_)
            throw Error(QStringLiteral("The service ended without \"%1\" (its last line: \"%2\")").arg(closingLine_, lastLine_));
    }

private:
    QString closingLine_;
    bool closed_;
    QStringList errors_;
    QString lastLine_;
};

// One run of a service: attached to its manager, started, its output read to the end (and its
// input given as it asks for it), detached. A run is good only when the service set no error
// status, wrote no error line and, with verbose output, wrote the closing line of its action.
void runService(const QString& manager, const ConnectParams& account, const std::function<void(Block&)>& request, const Run& run)
{
    Status st;
    IService* service = nullptr;
    Verdict verdict(run.closingLine);
    try {
        {
            Block spb(st, IXpbBuilder::SPB_ATTACH);
            spb.tag(isc_spb_utf8_filename);
            if (!account.user.isEmpty())
                spb.text(isc_spb_user_name, account.user);
            if (!account.password.isEmpty())
                spb.text(isc_spb_password, account.password);
            IProvider* provider = master()->getDispatcher();
            try {
                service = provider->attachServiceManager(&st.w, manager.toUtf8().constData(), spb.length(), spb.data());
            } catch (...) {
                provider->release();
                throw;
            }
            provider->release();
        }
        {
            Block spb(st, IXpbBuilder::SPB_START);
            request(spb);
            // The data channel carries a backup sent to us, so gbak refuses verbose output then.
            if (!run.stream)
                spb.tag(isc_spb_verbose);
            service->start(&st.w, spb.length(), spb.data());
        }
        std::vector<unsigned char> items{static_cast<unsigned char>(run.stream ? isc_info_svc_to_eof : isc_info_svc_line)};
        if (run.input)
            items.push_back(isc_info_svc_stdin);
        QByteArray buffer(answerSize, '\0');
        QByteArray send;
        // The service's own failure arrives as the status of a query; it has ended when an answer
        // brings nothing and asks for nothing.
        for (bool more = true; more;) {
            service->query(&st.w, static_cast<unsigned>(send.size()), reinterpret_cast<const unsigned char*>(send.constData()),
                static_cast<unsigned>(items.size()), items.data(), static_cast<unsigned>(buffer.size()),
                reinterpret_cast<unsigned char*>(buffer.data()));
            send.clear();
            more = false;
            Answer answer(buffer);
            while (!answer.atEnd()) {
                const unsigned char tag = answer.tag();
                if (tag == isc_info_svc_line) {
                    const QByteArray line = answer.data();
                    if (line.isEmpty())
                        continue;
                    more = true;
                    const QString text = QString::fromUtf8(line);
                    verdict.read(text);
                    if (run.output)
                        run.output(text);
                } else if (tag == isc_info_svc_to_eof && run.stream) {
                    const QByteArray data = answer.data();
                    if (data.isEmpty())
                        continue;
                    more = true;
                    if (run.stream->write(data) != data.size())
                        throw Error(QStringLiteral("Cannot write the backup file %1: %2").arg(run.stream->fileName(), run.stream->errorString()));
                } else if (tag == isc_info_truncated && run.stream) {
                    // The backup fills the answer: the rest comes with the next query.
                    more = true;
                    answer.skipRest();
                } else if (tag == isc_info_svc_stdin && run.input) {
                    const unsigned wanted = answer.number(4);
                    if (wanted > 0) {
                        more = true;
                        send = nextPiece(*run.input, wanted);
                    }
                } else if (tag == isc_info_data_not_ready) {
                    more = true;
                } else {
                    // Anything else (a truncated line, say) would hide how the service ended.
                    throw Error(QStringLiteral("Unexpected answer %1 of the service manager").arg(tag));
                }
            }
        }
        service->detach(&st.w);
        service = nullptr;
    } catch (const FbException& e) {
        const Error error = Native::error(e.getStatus());
        if (service)
            service->release();
        throw error;
    } catch (...) {
        if (service)
            service->release();
        throw;
    }
    verdict.check();
}

ConnectParams account(const ConnectParams& database)
{
    ConnectParams a = database;
    if (a.user.isEmpty())
        a.user = QStringLiteral("SYSDBA");
    return a;
}

} // namespace

ServiceLocation serviceLocation(const QString& location)
{
    const QString s = location.trimmed();
    if (!isServerLocation(s))
        return {QStringLiteral("service_mgr"), s};
    if (s.contains(QLatin1String("://")))
        throw Error(QStringLiteral("Unsupported database location for the services API: %1").arg(s));
    const qsizetype from = s.startsWith(QLatin1Char('[')) ? s.indexOf(QLatin1Char(']')) : 0;
    const qsizetype colon = s.indexOf(QLatin1Char(':'), from);
    return {s.left(colon) + QStringLiteral(":service_mgr"), s.mid(colon + 1)};
}

void backupDatabase(const ConnectParams& database, const std::vector<BackupFile>& files, const ServiceOutput& output)
{
    if (files.empty())
        throw Error(QStringLiteral("A backup needs at least one file"));
    const ServiceLocation where = serviceLocation(database.location);
    if (!isServerLocation(database.location)) {
        Run run;
        run.output = output;
        run.closingLine = backupClosing;
        runService(
            where.manager, account(database),
            [&](Block& spb) {
                spb.tag(isc_action_svc_backup);
                spb.text(isc_spb_dbname, where.path);
                for (const BackupFile& file : files) {
                    spb.text(isc_spb_bkp_file, file.path);
                    if (file.length > 0)
                        spb.number(isc_spb_bkp_length, static_cast<int>(file.length));
                }
            },
            run);
        return;
    }
    if (files.size() > 1)
        throw Error(QStringLiteral("A backup through a server goes into one file, not %1").arg(files.size()));
    // Written under a temporary name and put in place once whole: a failed backup leaves no file.
    QSaveFile file(files.front().path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Cannot write the backup file %1: %2").arg(file.fileName(), file.errorString()));
    Run run;
    run.stream = &file;
    runService(
        where.manager, account(database),
        [&](Block& spb) {
            spb.tag(isc_action_svc_backup);
            spb.text(isc_spb_dbname, where.path);
            spb.text(isc_spb_bkp_file, serviceOutput);
        },
        run);
    if (file.size() == 0)
        throw Error(QStringLiteral("The server sent an empty backup of %1").arg(database.location));
    if (!file.commit())
        throw Error(QStringLiteral("Cannot write the backup file %1: %2").arg(file.fileName(), file.errorString()));
}

void restoreDatabase(const QStringList& backupFiles, const ConnectParams& database, const RestoreOptions& options, const ServiceOutput& output)
{
    if (backupFiles.isEmpty())
        throw Error(QStringLiteral("A restore needs at least one backup file"));
    if (backupFiles.size() > 1 && isServerLocation(database.location))
        throw Error(QStringLiteral("A backup of %1 files cannot be sent to a server; only a backup of one file can").arg(backupFiles.size()));
    const ServiceLocation where = serviceLocation(database.location);
    Run run;
    run.output = output;
    run.closingLine = restoreClosing;
    // One file is always sent by us: the engine reading a file itself asks for the next volume of
    // a truncated one on the terminal or standard input of this process, and waits for an answer.
    QFile input;
    if (backupFiles.size() == 1) {
        input.setFileName(backupFiles.front());
        if (!input.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Cannot read the backup file %1: %2").arg(input.fileName(), input.errorString()));
        run.input = &input;
    }
    runService(
        where.manager, account(database),
        [&](Block& spb) {
            spb.tag(isc_action_svc_restore);
            if (run.input)
                spb.text(isc_spb_bkp_file, serviceInput);
            else
                for (const QString& file : backupFiles)
                    spb.text(isc_spb_bkp_file, file);
            spb.text(isc_spb_dbname, where.path);
            if (options.pageSize > 0)
                spb.number(isc_spb_res_page_size, options.pageSize);
            if (options.pageBuffers > 0)
                spb.number(isc_spb_res_buffers, options.pageBuffers);
            int flags = options.replace ? isc_spb_res_replace : isc_spb_res_create;
            if (options.useAllSpace)
                flags |= isc_spb_res_use_all_space;
            spb.number(isc_spb_options, flags);
        },
        run);
}

} // namespace fb
