// The logs of the operations with the URSSAF service, in the data folder.

#include "JournalUrssaf.h"

#include "TexteJSON.h"
#include "TestHome.h"
#include "Windows1252.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Writes a log through TJournalUrssaf in a temporary home and compares the file byte for byte
// after decoding. Contenu returns an empty array when the file cannot be opened, so a missing log
// shows up as a failed comparison.
QByteArray Contenu(const QString& Fichier)
{
    QFile f(Fichier);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(JournalUrssaf, AnOperationsLogIsNamedAfterItsStartAndAppendedLineByLine)
{
    TestHome home;
    QDir(home.path() + QStringLiteral("/BRENVO-Zozuv-Oridurud")).removeRecursively(); // created when first needed
    const QDateTime debut(QDate(2024, 3, 5), QTime(14, 7, 3));
    const TJournalUrssaf journal(LogEnvoiDemandes, debut);
    // The name carries the start's date and time; the seconds are padded with a space, so 3 gives
    // "1407 3".
    EXPECT_EQ(QFileInfo(journal.Fichier()).fileName(), QStringLiteral("log_Envoi_demandes-20240305-1407 3.log"));
    EXPECT_EQ(QFileInfo(journal.Fichier()).absolutePath(), QDir(home.path()).filePath(QStringLiteral("BRENVO-Zozuv-Oridurud")));

    journal.EnTete(TitreDemandePaiement, debut);
    journal.Ligne(TValeurJSON::Objet().Membre(QStringLiteral("nomUsage"), QStringLiteral("Lefèvre")).MisEnPage());
    const QString tirets(75, QLatin1Char('-'));
    // The file is in the Windows ANSI code page, hence the decoding before "Lefèvre" is compared.
    // Lines end in CR LF, including those inside the laid-out JSON.
    EXPECT_EQ(DepuisAnsi(Contenu(journal.Fichier())),
        tirets + QStringLiteral("\r\n05/03/2024 14:07:03 DEBUT DU TRAITEMENT D'ENVOI DE LA DEMANDE DE PAIEMENT\r\n") + tirets
            + QStringLiteral("\r\n{\r\n \"nomUsage\": \"Lefèvre\"\r\n}\r\n"));
}

} // namespace
