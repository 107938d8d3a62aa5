/*
 * Reads the look-up tables of a detailed VAT report into memory and turns accounting lines into
 * report rows with a running balance. DeclarerReferencesRapport gives the look-up queries their
 * names and SQL, LireReferencesRapport runs them and fills the hashes of the TConstructionRapport,
 * and AjouterEcritures walks a box query, completing its rows from those hashes. Rows leave
 * through Ajouter, which updates the balance and calls Sortie. Sortie and Lire must therefore be
 * set, and the look-ups read, before AjouterEcritures runs.
 */
#include "ConstructionRapportDetaille.h"

#include "DeclarationModule.h"
#include "OutilsDonnees.h"
#include "UPaiCom1.h"

using donnees::Champ;

// Ajout is passed apart from Ligne.Montant so that a caller can add an unrounded amount while the
// row shows cents: two additions of 10.004 show 10.00 twice and leave a balance of 20.008. The
// caller sets Titre and puts Solde back to 0 before each box.
void TConstructionRapport::Ajouter(TLigneRapportDetaille& Ligne, double Ajout)
{
    Ligne.Case = Titre;
    Solde += Ajout;
    Ligne.Solde = Solde;
    Sortie(Ligne);
}

void DeclarerReferencesRapport(TSQuery& Clients, TSQuery& Fournisseurs, TSQuery& TVA, TSQuery& Liens, TSQuery& LiensE)
{
    DeclarerLecture(Clients, QStringLiteral("QrClient"), QStringLiteral("SELECT CLI_CODE, CLI_RAISOC FROM CLIENT"));
    DeclarerLecture(Fournisseurs, QStringLiteral("QrFournisseur"), QStringLiteral("SELECT FOU_CODE, FOU_RAISOC FROM FOURNISSEUR"));
    DeclarerLecture(TVA, QStringLiteral("QrTVA"), QStringLiteral("SELECT DF_TYPE_TVA, DF_TVA_LIB, DF_TVA_POURC FROM TVA"));
    // The document of each entry of the period, read once for all its lines.
    const auto liens = [](TTranche Tranche) {
        return QStringLiteral("SELECT DISTINCT L.ID_EXERCICE, L.ID, L.DF_NUM, L.DF_TYPE FROM TRANSFERT_COMPTA T JOIN LIEN_FACT_ECR_COMPTA L "
                              "ON L.ID_EXERCICE = T.ID_EXERCICE AND L.ID = T.ID WHERE ")
            + ConditionDate(Tranche);
    };
    DeclarerLecture(Liens, QStringLiteral("QrLienFactEcrCompta"), liens(TTranche::Periode));
    DeclarerLecture(LiensE, QStringLiteral("QrLienFactEcrComptaE"), liens(TTranche::PeriodeEncaissement));
}

namespace {

QHash<QString, QString> Libelles(TQuery& Requete, const char* Code, const char* Libelle)
{
    donnees::Rouvrir(Requete);
    QHash<QString, QString> libelles;
    for (Requete.First(); !Requete.Eof(); Requete.Next())
        libelles.insert(Champ(Requete, Code).AsString(), Champ(Requete, Libelle).AsString());
    return libelles;
}

} // namespace

void LireReferencesRapport(TConstructionRapport& C, TQuery& Clients, TQuery& Fournisseurs, TQuery& TVA, TQuery& Liens)
{
    C.Clients = Libelles(Clients, "CLI_CODE", "CLI_RAISOC");
    C.Fournisseurs = Libelles(Fournisseurs, "FOU_CODE", "FOU_RAISOC");
    C.LibellesTVA = Libelles(TVA, "DF_TYPE_TVA", "DF_TVA_LIB");
    // Libelles has left this query at its end, so First is needed to walk it a second time for the
    // percentages.
    for (TVA.First(); !TVA.Eof(); TVA.Next())
        C.PourcentagesTVA.insert(Champ(TVA, "DF_TYPE_TVA").AsString(), Champ(TVA, "DF_TVA_POURC").AsFloat());
    C.Lire(Liens);
    // A repeated entry key replaces the earlier document, as QHash::insert does.
    for (Liens.First(); !Liens.Eof(); Liens.Next())
        C.Documents.insert({Champ(Liens, "ID_EXERCICE").AsInteger(), Champ(Liens, "ID").AsInteger()},
            {Champ(Liens, "DF_NUM").AsString(), Champ(Liens, "DF_TYPE").AsString()});
}

QString LibelleTypeDocument(const QString& Type)
{
    static const QHash<QString, QString> libelles
        = {{QStringLiteral("FA"), QStringLiteral("Facture")}, {QStringLiteral("AV"), QStringLiteral("Avoir")},
            {QStringLiteral("AC"), QStringLiteral("Acompte")}, {QStringLiteral("AA"), QStringLiteral("Avoir Acompte")}};
    return libelles.value(Type);
}

void AjouterEcritures(TConstructionRapport& C, TQuery& q, const TFormeEcritures& Forme)
{
    C.Lire(q);
    for (q.First(); !q.Eof(); q.Next()) {
        TLigneRapportDetaille ligne;
        ligne.Date = Champ(q, "DATE_PIECE").AsDateTime().date();
        ligne.Numero = Champ(q, "ID").AsInteger();
        const QString code = Champ(q, "DF_TYPE_TVA").AsString();
        if (Forme.Tiers == TTiers::Client) {
            const QString document = Champ(q, "DF_NUM").AsString();
            const auto lien = C.Documents.constFind({Champ(q, "ID_EXERCICE").AsInteger(), ligne.Numero});
            // The type is given only when the line names a document and the link of its entry
            // names the same one; otherwise it stays empty.
            if (!document.isEmpty() && lien != C.Documents.constEnd() && lien->first == document)
                ligne.TypeOpe = LibelleTypeDocument(lien->second);
            ligne.Client = C.Clients.value(Champ(q, "CLI_CODE").AsString());
        } else {
            ligne.TypeOpe = QStringLiteral("Achat comptant");
            ligne.Client = C.Fournisseurs.value(Champ(q, "FOU_CODE").AsString());
        }
        ligne.LibelleTVA = C.LibellesTVA.value(code);
        if (Forme.AvecTaux) {
            ligne.AvecTaux = true;
            ligne.TexteTaux = Forme.TexteTaux;
            // A fixed text takes the place of the rate, so TauxDe is not called for it and need
            // not be set then.
            if (Forme.TexteTaux.isEmpty())
                ligne.Taux = C.TauxDe(code);
            ligne.MontantHT = Champ(q, "BASE_HT").AsFloat();
        }
        // The sign follows the box: a debit of 120 with no credit gives -120 under
        // CreditMoinsDebit and 120 under the other sense. The amount is rounded before it joins
        // the balance, so the balance is the sum of the amounts shown.
        const double credit = Champ(q, "MONTANT_CREDIT").AsFloat() - Champ(q, "MONTANT_DEBIT").AsFloat();
        ligne.Montant = arrondi(Forme.Sens == TSens::CreditMoinsDebit ? credit : -credit, 2);
        C.Ajouter(ligne, ligne.Montant);
    }
}
