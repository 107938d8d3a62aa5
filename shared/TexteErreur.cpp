/*
 * Picks the words to show from an exception by its actual type, engine errors first.
 */
#include "TexteErreur.h"

#include "DbError.h"
#include "FbClient.h"

#include <QStringList>

QString TexteErreur(const std::exception& E)
{
    if (const auto* e = dynamic_cast<const fb::Error*>(&E)) {
        const QStringList lines = e->message().split(QChar('\n'));
        // The third line holds the exception's text, its leading "-" removed; with fewer lines,
        // the first serves.
        if (e->has(fb::gds::except) && lines.size() >= 3) {
            QString text = lines[2];
            if (text.startsWith(QChar('-')))
                text.remove(0, 1);
            return text;
        }
        return lines.value(0);
    }
    if (const auto* e = dynamic_cast<const EDatabaseError*>(&E))
        return e->message();
    return QString::fromUtf8(E.what());
}
