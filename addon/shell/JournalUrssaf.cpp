/*
 * Writes one operation's log line by line; the file name is fixed at construction, so an instance
 * keeps to a single file.
 */
#include "JournalUrssaf.h"

#include "JournalTexte.h"
#include "UClassesDates.h"

TJournalUrssaf::TJournalUrssaf(const QString& Operation, const QDateTime& Debut)
    : fichier_(NomLogOperation(Operation, Debut))
{
}

void TJournalUrssaf::Ligne(const QString& Texte) const
{
    LogLineArticle(fichier_, Texte);
}

void TJournalUrssaf::Separateur() const
{
    Ligne(QString(75, QLatin1Char('-')));
}

void TJournalUrssaf::EnTete(const QString& Titre, const QDateTime& Moment) const
{
    Separateur();
    // No space is added before Titre: the title constants start with their own.
    Ligne(TexteDateCourte(Moment.date()) + QLatin1Char(' ') + Moment.time().toString(QStringLiteral("HH:mm:ss")) + Titre);
    Separateur();
}
