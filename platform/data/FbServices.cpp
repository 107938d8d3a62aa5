#include "FbServices.h"

#include <firebird/Interface.h>

using namespace Firebird;

namespace fb {

namespace {

IMaster* master()
{
    static IMaster* const m = fb_get_master_interface();
    return m;
}

// The engine's status as an fb::Error, with its gds codes and its formatted text.
Error errorFrom(IStatus* status)
{
    std::vector<long> codes;
    const intptr_t* vector = status->getErrors();
    for (const intptr_t* p = vector; p && *p != isc_arg_end; p += *p == isc_arg_cstring ? 3 : 2)
        if (*p == isc_arg_gds)
            codes.push_back(static_cast<long>(p[1]));
    QByteArray buffer(16384, '\0');
    master()->getUtilInterface()->formatStatus(buffer.data(), static_cast<unsigned>(buffer.size()), status);
    QStringList lines = QString::fromUtf8(buffer.constData()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    return Error(lines.join(QLatin1Char('\n')), std::move(codes), vector ? static_cast<int>(isc_sqlcode(vector)) : 0);
}

struct Status {
    Status()
        : status(master()->getStatus())
        , w(status)
    {
    }
    ~Status() { status->dispose(); }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;

    IStatus* status;
    ThrowStatusWrapper w;
};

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

// One run of a service: attached to its manager, started, its output read to the end, detached.
void runService(const QString& manager, const ConnectParams& account, const std::function<void(Block&)>& request, const ServiceOutput& output)
{
    Status st;
    IService* service = nullptr;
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
            spb.tag(isc_spb_verbose);
            service->start(&st.w, spb.length(), spb.data());
        }
        // One line per query; the service's own failure arrives as the status of a query.
        const unsigned char items[] = {isc_info_svc_line};
        QByteArray buffer(32000, '\0');
        for (;;) {
            auto* b = reinterpret_cast<unsigned char*>(buffer.data());
            service->query(&st.w, 0, nullptr, sizeof items, items, static_cast<unsigned>(buffer.size()), b);
            if (b[0] == isc_info_data_not_ready)
                continue;
            // Anything else (a truncated line, say) would hide how the service ended.
            if (b[0] != isc_info_svc_line)
                throw Error(QStringLiteral("Unexpected answer %1 of the service manager").arg(b[0]));
            const unsigned length = b[1] | (b[2] << 8);
            if (length == 0)
                break;
            if (output)
                output(QString::fromUtf8(reinterpret_cast<const char*>(b + 3), length));
        }
        service->detach(&st.w);
        service = nullptr;
    } catch (const FbException& e) {
        const Error error = errorFrom(e.getStatus());
        if (service)
            service->release();
        throw error;
    } catch (...) {
        if (service)
            service->release();
        throw;
    }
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
        output);
}

void restoreDatabase(const QStringList& backupFiles, const ConnectParams& database, const RestoreOptions& options, const ServiceOutput& output)
{
    if (backupFiles.isEmpty())
        throw Error(QStringLiteral("A restore needs at least one backup file"));
    const ServiceLocation where = serviceLocation(database.location);
    runService(
        where.manager, account(database),
        [&](Block& spb) {
            spb.tag(isc_action_svc_restore);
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
        output);
}

} // namespace fb
