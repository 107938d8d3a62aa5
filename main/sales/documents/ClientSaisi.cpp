/*
 * Works on the working header and contact set of the sales module through shared lists of column
 * names. Clearing walks those lists, and the checks reach an address line, postcode or town by its
 * place in them. Contacts travel as rows of values matched by field position: LireContacts takes
 * them out, ChargerContactsClient builds them from a query, and both forms go back in through
 * RemettreContacts.
 */
#include "ClientSaisi.h"

#include "EvenementsCoupes.h"
#include "MFactures.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "UPaiCom1.h"

using namespace donnees;

namespace {

// The order is relied on by index: 0 to 2 are the lines SansLignes tests, 4 the postcode and 5 the
// town in RefusClientSaisi. With "_FACT" the first name becomes CLI_ADR1_FACT.
QStringList Adresse(const QString& Suffixe)
{
    QStringList colonnes;
    for (const char* c : {"CLI_ADR1", "CLI_ADR2", "CLI_LIEU_DIT", "CLI_BP", "CLI_CP", "CLI_VILLE", "CLI_PAYS"})
        colonnes << QString::fromLatin1(c) + Suffixe;
    return colonnes;
}

} // namespace

bool SansLignes(const TDataSet& Entete, const QStringList& Adresse)
{
    for (int i = 0; i < 3; ++i)
        if (!Entete.FieldByName(Adresse[i]).AsString().trimmed().isEmpty())
            return false;
    return true;
}

// These lists are built in the order they are defined, so the two address lists must stay above
// ColonnesClientSaisi, which copies them.
const QStringList AdresseSiegeSaisie = Adresse({});
const QStringList AdresseFacturationSaisie = Adresse(QStringLiteral("_FACT"));
const QStringList ColonnesClientSaisi
    = QStringList{QStringLiteral("COD_CIV"), QStringLiteral("CIVILITE"), QStringLiteral("CLI_RAISOC"), QStringLiteral("CLI_ADR_FACT")}
    + AdresseSiegeSaisie + AdresseFacturationSaisie;

// CIVILITE keeps its value here; what forces a new choice is the entry window's CiviliteChoisie,
// tested in RefusClientSaisi.
void EffacerClientSaisi(TMdFactures& md)
{
    TDataSet& entete = md.TblFactures;
    MettreEnEdition(entete);
    for (const QString& colonne : QStringList{QStringLiteral("CLI_CODE"), QStringLiteral("COD_CIV"), QStringLiteral("CLI_RAISOC")}
            + AdresseSiegeSaisie + AdresseFacturationSaisie)
        entete.FieldByName(colonne).SetAsString({});
    Champ(entete, "CLI_ADR_FACT").SetAsInteger(0);
    md.CdsContactCli.EmptyDataSet();
}

QString RefusClientSaisi(TDataSet& Entete, const TEtatClientSaisi& Etat)
{
    const auto vide = [&Entete](const QString& Colonne) { return Entete.FieldByName(Colonne).AsString().trimmed().isEmpty(); };
    if (ErreurChampAlphaNonRenseigne(Champ(Entete, "COD_CIV")))
        return QStringLiteral("EdCatJur");
    // Asked of the window and not of the column, which can still hold the civility of the customer
    // before.
    if (!Etat.CiviliteChoisie) {
        MessageDlgErreur(QStringLiteral("Le champ <B> CIVILITE </B> est obligatoire"));
        return QStringLiteral("RgCivilite");
    }
    if (ErreurChampAlphaNonRenseigne(Champ(Entete, "CLI_RAISOC")))
        return QStringLiteral("EdRaisoc");
    // A town or postcode is asked by its label, the billing ones, which have none, by their name.
    const auto adresse = [&](const QStringList& Colonnes, bool Forcee, const QString& Suffixe) -> QString {
        if (SansLignes(Entete, Colonnes)) {
            MessageDlgErreur(QStringLiteral("Le champ <B>ADRESSE</B> est obligatoire"));
            return QStringLiteral("EdAdresse1") + Suffixe;
        }
        // A forced address may lack its postcode and town, but it has already had to show at least
        // one address line.
        if (Forcee)
            return {};
        if (vide(Colonnes[4])) {
            MessageChampObligatoire(Entete.FieldByName(Colonnes[4]));
            return Suffixe.isEmpty() ? QStringLiteral("EdCodePostal") : QStringLiteral("EdCPFact");
        }
        if (vide(Colonnes[5])) {
            MessageChampObligatoire(Entete.FieldByName(Colonnes[5]));
            return QStringLiteral("EdVille") + Suffixe;
        }
        return {};
    };
    // An unknown head-office address skips its checks altogether; the billing address has no such
    // way out.
    if (!Etat.AdresseInconnue)
        if (const QString refus = adresse(AdresseSiegeSaisie, Etat.SiegeForce, {}); !refus.isEmpty())
            return refus;
    // The flag is written before the billing address is checked, so a refusal there leaves
    // CLI_ADR_FACT at 1 in the header, still in edit.
    MettreEnEdition(Entete);
    Champ(Entete, "CLI_ADR_FACT").SetAsInteger(Etat.Facturation ? 1 : 0);
    if (!Etat.Facturation) {
        for (const QString& colonne : AdresseFacturationSaisie)
            Entete.FieldByName(colonne).SetAsString({});
        return {};
    }
    return adresse(AdresseFacturationSaisie, Etat.FacturationForcee, QStringLiteral("Fact"));
}

bool PaireCodePostalConnue(TMdFactures& md, const QString& CodePostal, const QString& Ville)
{
    Rouvrir(md.QrRechCP2, {{"CODE_POSTAL", CodePostal}, {"VILLE", Ville}});
    return !md.QrRechCP2.IsEmpty();
}

TContactsLus LireContacts(const TDataSet& Contacts)
{
    TContactsLus lus;
    for (int rang = 0; rang < Contacts.RecordCount(); ++rang)
        Contacts.WithRecord(rang, [&] {
            std::vector<QVariant> ligne;
            for (int i = 0; i < Contacts.FieldCount(); ++i)
                ligne.push_back(Contacts.Fields(i).Value());
            lus.push_back(std::move(ligne));
        });
    return lus;
}

// The rows must have been read from a set with the same fields in the same order, since values go
// back by position. BeforePost is cut until the method returns, so its checks do not stop a row
// halfway through the refill.
void RemettreContacts(TMdFactures& md, const TContactsLus& Contacts)
{
    TClientDataSet& contacts = md.CdsContactCli;
    const TEvenementCoupe coupe(contacts.BeforePost);
    contacts.EmptyDataSet();
    for (const std::vector<QVariant>& ligne : Contacts) {
        contacts.Append();
        for (int i = 0; i < contacts.FieldCount(); ++i)
            contacts.Fields(i).SetValue(ligne[std::size_t(i)]);
        contacts.Post();
    }
}

void ChargerContactsClient(TMdFactures& md, const QString& Code)
{
    TSQuery& stockes = md.QrRechContactCli;
    const TDataSet& contacts = md.CdsContactCli;
    Rouvrir(stockes, {{"CLI_CODE", Code}});
    TContactsLus lus;
    for (stockes.First(); !stockes.Eof(); stockes.Next()) {
        std::vector<QVariant> ligne;
        // Values are looked up by the names of the working fields, so the query must return a
        // column for each of them, in whatever order.
        for (int i = 0; i < contacts.FieldCount(); ++i)
            ligne.push_back(stockes.FieldByName(contacts.Fields(i).FieldName()).Value());
        lus.push_back(std::move(ligne));
    }
    RemettreContacts(md, lus);
}
