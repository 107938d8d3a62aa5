#include "FbClientTestSupport.h"

#include "FbClient.h"

#include <QDir>
#include <QTemporaryDir>

namespace fbtest {

QString ensureEnvironment()
{
    // Lives until the process ends; the engine reads its files once, at its first use.
    static QTemporaryDir dir(QDir::temp().filePath(QStringLiteral("brenvo-fbconf-XXXXXX")));
    fb::prepareEnvironment(dir.filePath(QStringLiteral("firebird")));
    return qEnvironmentVariable("FIREBIRD");
}

} // namespace fbtest
