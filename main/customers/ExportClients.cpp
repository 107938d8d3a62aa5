/*
 * Writes the customer list to a delimited text file. EcrireFichierClients writes the titles, then
 * visits each row of the list, reopens the address and contact queries on that customer's code and
 * has LigneClient gather the fields. Each field passes through ChampFichier before the line is
 * joined, converted and written. The column order is held in two places, the titles and
 * LigneClient, which must change together.
 */
#include "ExportClients.h"

#include "MClient.h"
#include "OutilsDonnees.h"
#include "Windows1252.h"

#include <QFile>
#include <QStringList>

using donnees::Rouvrir;

namespace {

const QString CLI_CODE = QStringLiteral("CLI_CODE");

// There are 33 titles: 4 for the identity, 9 for the head office, then twice a flag followed by 9
// address columns. LigneClient adds its fields in this order. Contacts come after them without
// titles, so a customer with two contacts has 33 + 14 = 47 fields.
const char* const Titres[] = {"Code client", "Raison sociale", "SIRET", "Num TVA intra", "Adr. siège inconnue", "Adresse siège ligne 1",
    "Adresse siège ligne 2", "Adresse siège lieu dit", "Adresse siège Boite postale", "Adresse siège Code postal forcé", "Adresse siège code postal",
    "Adresse siège ville", "Adresse siège pays", "Autre adresse facturation", "Adr. Fact. inconnue", "Adresse facturation ligne 1",
    "Adresse facturation ligne 2", "Adresse facturation lieu dit", "Adresse facturation Boite postale", "Adresse facturation Code postal forcé",
    "Adresse facturation code postal", "Adresse facturation ville", "Adresse facturation pays", "Autre adresse livraison", "Adr. livraison inconnue",
    "Adresse livraison ligne 1", "Adresse livraison ligne 2", "Adresse livraison lieu dit", "Adresse livraison Boite postale",
    "Adresse livraison Code postal forcé", "Adresse livraison code postal", "Adresse livraison ville", "Adresse livraison pays"};

// A missing row gives empty texts and "Non" flags.
QString Valeur(const TDataSet& Ligne, const QString& Colonne)
{
    return Ligne.IsEmpty() ? QString() : Ligne.FieldByName(Colonne).AsString();
}

QString OuiNon(bool Vrai)
{
    return Vrai ? QStringLiteral("Oui") : QStringLiteral("Non");
}

QString Drapeau(const TDataSet& Ligne, const QString& Colonne)
{
    // Only the exact text "T" gives "Oui"; an empty text, as from a missing row, gives "Non".
    return OuiNon(Valeur(Ligne, Colonne) == QStringLiteral("T"));
}

// The inconnue and forcée flags and the seven columns of an address row.
void Adresse(QStringList& Champs, const TDataSet& Ligne, const QString& Suffixe)
{
    // The suffix applies to the seven address columns only: with "_FACT", CLI_ADR1 becomes
    // CLI_ADR1_FACT, while the two flags keep the same name in every address query.
    const auto colonne = [&Suffixe](const char* Nom) { return QString::fromLatin1(Nom) + Suffixe; };
    Champs << Drapeau(Ligne, QStringLiteral("ADR_INCONNUE")) << Valeur(Ligne, colonne("CLI_ADR1")) << Valeur(Ligne, colonne("CLI_ADR2"))
           << Valeur(Ligne, colonne("CLI_LIEU_DIT")) << Valeur(Ligne, colonne("CLI_BP")) << Drapeau(Ligne, QStringLiteral("ADR_FORCEE"))
           << Valeur(Ligne, colonne("CLI_CP")) << Valeur(Ligne, colonne("CLI_VILLE")) << Valeur(Ligne, colonne("CLI_PAYS"));
}

QStringList LigneClient(TMdClient& Module)
{
    const TDataSet& client = Module.TblClient;
    QStringList champs;
    champs << Valeur(client, CLI_CODE) << Valeur(client, QStringLiteral("CLI_RAISOC")) << Valeur(client, QStringLiteral("SIRET"))
           << Valeur(client, QStringLiteral("NUM_TVA_INTRA"));
    Adresse(champs, Module.TblCliAdrSiege, QString());
    champs << OuiNon(client.FieldByName(QStringLiteral("CLI_ADR_FACT")).AsInteger() != 0);
    Adresse(champs, Module.TblCliAdrFact, QStringLiteral("_FACT"));
    champs << OuiNon(client.FieldByName(QStringLiteral("CLI_ADR_F")).AsInteger() != 0);
    Adresse(champs, Module.TblCliAdr, QString());
    TSQuery& contacts = Module.TblContactCli;
    for (contacts.First(); !contacts.Eof(); contacts.Next()) {
        const TField& civilite = contacts.FieldByName(QStringLiteral("CLI_CIVILITE"));
        // A null title is written as -1 so that it stays distinct from a stored 0.
        champs << QString::number(civilite.IsNull() ? -1 : civilite.AsInteger());
        for (const char* colonne : {"CLI_INTERLOCUTEUR", "CLI_FONCTION", "CLI_MAIL", "CLI_TEL", "CLI_FAX", "CLI_PORT"})
            champs << contacts.FieldByName(QString::fromLatin1(colonne)).AsString();
    }
    return champs;
}

} // namespace

QString ChampFichier(const QString& Valeur, QChar Separateur)
{
    // With ';' as separator, Dupont is returned unchanged, A;B becomes "A;B" and 12" tube becomes
    // "12"" tube".
    if (!Valeur.contains(Separateur) && !Valeur.contains(QLatin1Char('"')) && !Valeur.contains(QLatin1Char('\n'))
        && !Valeur.contains(QLatin1Char('\r')))
        return Valeur;
    // The replacement works on a copy because replace changes the string it is called on.
    return QLatin1Char('"') + QString(Valeur).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + QLatin1Char('"');
}

bool EcrireFichierClients(TMdClient& Module, const QString& Fichier, QChar Separateur, QString& Erreur)
{
    QFile fichier(Fichier);
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        Erreur = fichier.errorString();
        return false;
    }
    const auto ecrire = [&](const QStringList& Champs) {
        QStringList ligne;
        for (const QString& champ : Champs)
            ligne << ChampFichier(champ, Separateur);
        // QFile::write gives the number of bytes, or -1 on failure. The separators are added after
        // the fields are quoted, so they are never quoted themselves.
        return fichier.write(VersAnsi(ligne.join(Separateur) + QStringLiteral("\r\n"))) >= 0;
    };
    QStringList titres;
    for (const char* titre : Titres)
        titres << QString::fromUtf8(titre);
    bool ecrit = ecrire(titres);
    TSQuery& clients = Module.TblClient;
    // The first failed write ends the loop, leaving the lines already written in the file.
    for (int ligne = 0; ecrit && ligne < clients.RecordCount(); ++ligne)
        clients.WithRecord(ligne, [&] {
            const QString code = clients.FieldByName(CLI_CODE).AsString();
            // All four queries must be reopened before LigneClient runs, otherwise the line would
            // carry the addresses and contacts of another customer.
            for (TSQuery* satellite : {&Module.TblCliAdrSiege, &Module.TblCliAdrFact, &Module.TblCliAdr, &Module.TblContactCli})
                Rouvrir(*satellite, {{"CLI_CODE", code}});
            ecrit = ecrire(LigneClient(Module));
        });
    // Writes are buffered, so an error such as a full disk may appear only at the flush; without
    // this test the export could report success.
    if (ecrit)
        ecrit = fichier.flush();
    if (!ecrit)
        Erreur = fichier.errorString();
    return ecrit;
}
