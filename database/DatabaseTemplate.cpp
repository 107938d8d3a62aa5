#include "DatabaseTemplate.h"

#include <QFile>

namespace {

const QString templateResource = QStringLiteral(":/database/template/RAVOZEZU.GDB");

// Steps of the copy told to the caller: enough for a progress bar to move.
constexpr qint64 steps = 16;

} // namespace

// The resource lives in an object file of this library that nothing else names: the linker keeps
// it for this call. Outside any namespace, as the macro declares the function it calls.
static void registerTemplate()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(database_template);
        return true;
    }();
    Q_UNUSED(registered);
}

void DatabaseTemplate::create(const fb::ConnectParams& params, const DatabaseScripts::Progress& progress)
{
    registerTemplate();
    DatabaseScripts::placeNew(params.location, [&](const QString& building) {
        QFile source(templateResource);
        if (!source.open(QIODevice::ReadOnly))
            throw fb::Error(QStringLiteral("Base de données modèle introuvable dans le programme"));
        const QByteArray content = source.readAll();
        QFile file(building);
        // The engine makes its files readable and writable by their owner and group alone.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)
            || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup))
            throw fb::Error(QStringLiteral("Création impossible de %1 : %2").arg(building, file.errorString()));
        const qint64 size = content.size();
        for (qint64 step = 1; step <= steps; ++step) {
            const qint64 begin = size * (step - 1) / steps;
            const qint64 end = size * step / steps;
            if (file.write(content.constData() + begin, end - begin) != end - begin)
                throw fb::Error(QStringLiteral("Écriture impossible de %1 : %2").arg(building, file.errorString()));
            if (progress)
                progress(int(step), int(steps));
        }
        if (!file.flush())
            throw fb::Error(QStringLiteral("Écriture impossible de %1 : %2").arg(building, file.errorString()));
    });
}
