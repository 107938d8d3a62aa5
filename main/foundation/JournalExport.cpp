#include "JournalExport.h"

#include "AppSettings.h"
#include "Horloge.h"
#include "UClassesParam.h"

#include <QDir>

#include <charconv>
#include <iterator>

const QString TiretsJournal(75, QLatin1Char('-'));

QString DossierExportExcel()
{
    const QString choisi = Chemins ? Chemins->WChemExportXls() : QString();
    const QString dossier = choisi.trimmed().isEmpty() ? DossierDonnees() : choisi;
    QDir().mkpath(dossier);
    return dossier.endsWith(QLatin1Char('/')) ? dossier : dossier + QLatin1Char('/');
}

QString HorodatageFichier(const QDateTime& Moment)
{
    const QDate d = Moment.date();
    const QTime t = Moment.time();
    return QString::asprintf("%.4d%.2d%.2d-%.2d%.2d%2d", d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

QString DateHeureJournal()
{
    return Maintenant().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

double Chiffres(double Valeur)
{
    char texte[32];
    const auto fin = std::to_chars(std::begin(texte), std::end(texte), Valeur, std::chars_format::general, 15).ptr;
    std::from_chars(std::begin(texte), fin, Valeur);
    return Valeur;
}
