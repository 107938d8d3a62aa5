/*
 * Supplies the document folders kept in the group "Chemins" of the settings store. TChemins fills
 * its fields through RechercherChemin, which turns a short code into a value name and reads that
 * value. CompleterChemins works on a store its caller has already opened, and writes the data
 * folder where the names of NomsChemins lack a value.
 */
#include "Chemins.h"

#include "AppSettings.h"

const QStringList& NomsChemins()
{
    static const QStringList noms{QStringLiteral("Rarod"), QStringLiteral("Vuvovuda"), QStringLiteral("Avoirs"), QStringLiteral("Acomptes"),
        QStringLiteral("Avoirs Acomptes"), QStringLiteral("Résultats"), QStringLiteral("Contacts"), QStringLiteral("Sauvegarde"),
        QStringLiteral("Bons de commandes"), QStringLiteral("Commandes Fournisseurs"), QStringLiteral("Exports Excel")};
    return noms;
}

void CompleterChemins(QSettings& Registre)
{
    Registre.beginGroup(QStringLiteral("Chemins"));
    // Counted before the first write, so an empty group gets all eleven values in one pass. With
    // twelve keys, the eleven and "Contrats", the loop runs but replaces only empty values.
    const qsizetype presents = Registre.childKeys().size();
    if (presents != NomsChemins().size())
        for (const QString& nom : NomsChemins())
            if (presents == 0 || Registre.value(nom).toString().isEmpty())
                Registre.setValue(nom, DossierDonnees());
    Registre.endGroup();
}

QString RechercherChemin(const QString& Genre)
{
    const QString dossierDonnees = DossierDonnees();
    const auto registre = OuvrirRegistre();
    registre->beginGroup(QStringLiteral("Chemins"));
    // This applies whatever the code asked. Past this point, a known code whose value is missing
    // gives an empty string, not the data folder.
    if (registre->childKeys().isEmpty())
        return dossierDonnees;
    static const std::pair<const char*, const char*> valeurs[] = {
        {"DV", "Rarod"},
        {"FA", "Vuvovuda"},
        {"AV", "Avoirs"},
        {"AC", "Acomptes"},
        {"AA", "Avoirs Acomptes"},
        {"RE", "Résultats"},
        {"CT", "Contacts"},
        {"SV", "Sauvegarde"},
        {"BC", "Bons de commandes"},
        {"CF", "Commandes Fournisseurs"},
        {"XLS", "Exports Excel"},
        {"CO", "Contrats"},
    };
    // The codes are plain ASCII, but a name such as "Résultats" has an accent and must be decoded
    // as UTF-8 to match its key.
    for (const auto& [code, nom] : valeurs)
        if (Genre == QLatin1String(code))
            return registre->value(QString::fromUtf8(nom), QString()).toString();
    return dossierDonnees;
}

TChemins::TChemins()
    : FChemDevis(RechercherChemin(QStringLiteral("DV")))
    , FChemFacture(RechercherChemin(QStringLiteral("FA")))
    , FChemAvoir(RechercherChemin(QStringLiteral("AV")))
    , FChemAcompte(RechercherChemin(QStringLiteral("AC")))
    , FChemAAcompte(RechercherChemin(QStringLiteral("AA")))
    , FChemResultat(RechercherChemin(QStringLiteral("RE")))
    , FChemContact(RechercherChemin(QStringLiteral("CT")))
    , FChemSauveg(RechercherChemin(QStringLiteral("SV")))
    , FChemBdC(RechercherChemin(QStringLiteral("BC")))
    , FChemBdCFou(RechercherChemin(QStringLiteral("CF")))
    , FChemExportXls(RechercherChemin(QStringLiteral("XLS")))
    , FChemContrat(RechercherChemin(QStringLiteral("CO")))
{
}
