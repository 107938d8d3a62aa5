// Duplication of a quote, order, invoice or contract: a new draft of the same kind with the
// customer, options, lines and interventions of the source, a new number, the date chosen and the
// fiscal year of that date, written in one transaction.

#include "MFactures.h"

#include "EcritureNumerotee.h"
#include "EvenementsCoupes.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"

#include <map>

using namespace donnees;

namespace {

// Each column must exist under the same name in both datasets, and Cible must already be on a row
// being inserted or edited. Values travel as variants, without a detour through text.
void Copier(const TDataSet& Source, TDataSet& Cible, std::initializer_list<const char*> Champs)
{
    for (const char* nom : Champs)
        Champ(Cible, nom).SetValue(Champ(Source, nom).Value());
}

} // namespace

void TMdFactures::DefinirDuplication()
{
    // The outer join keeps a document that has no FACTOPT row: its header still comes back, with
    // the option columns null. CopierDocument can therefore read header and options from this one
    // row.
    DeclarerLecture(QrFactOrigine, QStringLiteral("QrFactOrigine"),
        QStringLiteral("Select F.*, O.DF_FRAIS_PORT, O.DF_FRAIS_DOSSIER, O.DF_ESCOMPTE, O.DF_TYPE_TVA_PORT, O.DF_TYPE_TVA_DOSSIER, "
                       "O.COMPTE_TVA_FDP, O.COMPTE_TVA_FDD, O.COMPTE_COMPTA_FDP, O.COMPTE_COMPTA_FDD "
                       "From FACTDEV F Left Outer Join FACTOPT O On O.DF_NUM = F.DF_NUM And O.DF_TYPE = F.DF_TYPE "
                       "Where F.DF_NUM =:DF_NUM And F.DF_TYPE =:DF_TYPE"));
    DeclarerLecture(QrLigFactOrigine, QStringLiteral("QrLigFactOrigine"),
        QStringLiteral("Select * From LIGNE_DF Where ID_EXERCICE =:ID_EXERCICE And DF_NUM =:DF_NUM And DF_TYPE =:DF_TYPE Order By DF_NB_LIG"));
    // DF_LIG is part of the key, so this query serves one line at a time and is reopened for each
    // line that has interventions.
    DeclarerLecture(TblInterventionOrigine, QStringLiteral("TblInterventionOrigine"),
        QStringLiteral("Select * From INTERVENTIONS Where DF_NUM =:DF_NUM And DF_TYPE =:DF_TYPE And DF_LIG =:DF_LIG Order By INT_CODE"));
    DeclarerLecture(
        QrRechMDPClient, QStringLiteral("QrRechMDPClient"), QStringLiteral("Select DF_TYPE_PAIEMENT From CLIENT Where CLI_CODE =:CLI_CODE"));
    // Both bounds are inclusive. The same date given to both parameters finds the open year
    // containing it, so 31 December still falls in a year that ends that day. Two different dates
    // must both lie within one year.
    DeclarerLecture(QrRechExercice, QStringLiteral("QrRechExercice"),
        QStringLiteral("Select * From EXERCICES Where DT_DEB_EX <=:DATE_DEB_EX And DT_FIN_EX >=:DATE_FIN_EX And EX_CLOTURE = 'F'"));
}

// The source header is read before the numbered write begins. Inside it, CopierDocument only fills
// the datasets and AppliquerAvecAcomptes sends them to the database. A failure leaves by an
// exception, so a normal return means that EcrireNumerote reported success.
void TMdFactures::DupliquerDocument(const QString& NumDF, const QString& TypeDF, const QDate& DateDoc, int IdExercice)
{
    Journal(QStringLiteral("Duplication"));
    Rouvrir(QrFactOrigine, {{"DF_NUM", NumDF}, {"DF_TYPE", TypeDF}});
    if (QrFactOrigine.IsEmpty())
        Abort();
    MajEtatDepuisListe = false;
    InsertionClient = false;
    // These sets may still hold rows of the document shown before. The save looks at the link sets
    // and at QrRechFactAC only while they are active, so closing them keeps that document's links
    // and deposits away from the copy.
    for (TSQuery* autre : {&QrRechFactAC, &TblDetailStock, &QrCliAvoir_3, &QrLienDevFact, &QrLienDevBdC})
        autre->Close();

    // The copy takes its number in the transaction that writes it; a copy without a number is
    // never written.
    if (!EcrireNumerote([&](TNumerosEcriture& Numeros, TTransactionGuard& Transaction) {
            try {
                // The number is drawn before the copy starts because it is the key under which the
                // options, lines and interventions are reopened.
                CopierDocument(Numeros.Tirer(TypeDF, DateDoc), NumDF, TypeDF, DateDoc, IdExercice);
                // A refused write is turned into an exception here, so that it goes through the
                // same clean-up below as an error raised during the copy.
                if (!AppliquerAvecAcomptes(Numeros, Transaction, QrRechFactAC, DataSetsEcrits()))
                    Abort();
            } catch (...) {
                // Nothing of a copy that could not be written stays behind in the datasets.
                for (TSQuery* ds : {&TblFactures, &TblFactOpt, &TblLigDF, &TblIntervention}) {
                    // A row still being entered has to be cancelled before the cached ones are
                    // dropped. The Active test matters when the failure comes early, for instance
                    // while drawing the number, with some of these sets still closed.
                    if (ds->State() != dsBrowse && ds->Active())
                        ds->Cancel();
                    ds->CancelUpdates();
                }
                // Rethrown so that EcrireNumerote sees the failure instead of a normal return.
                throw;
            }
        }))
        Abort();
}

// Fills the header, the options, then each line with its interventions, and posts the header last.
// It expects QrFactOrigine to be open on the source row, and leaves the writing to its caller.
void TMdFactures::CopierDocument(const QString& Numero, const QString& NumDF, const QString& TypeDF, const QDate& DateDoc, int IdExercice)
{
    const TDataSet& source = QrFactOrigine;
    // The copy is cached in the datasets of the current document, which then hold it alone.
    Rouvrir(TblFactOpt, {{"DF_NUM", Numero}, {"DF_TYPE", TypeDF}});
    // Opened on the copy's fiscal year, whereas the source lines are read further down with the
    // source's own year; the two differ when a document is duplicated into another year.
    Rouvrir(TblLigDF, {{"ID_EXERCICE", IdExercice}, {"DF_NUM", Numero}, {"DF_TYPE", TypeDF}});
    Rouvrir(TblIntervention, {{"DF_NUM", Numero}, {"DF_TYPE", TypeDF}});
    {
        // The new-record handler is silenced for the Append alone, so the header starts without
        // what it would set and takes its values from the assignments below.
        const TEvenementCoupe nouveau(TblFactures.OnNewRecord);
        TblFactures.Append();
    }
    // The number beside each text selects the validity period: 1 for the quote setting, 2 for the
    // order setting, 0 for none.
    static const std::map<QString, std::pair<const char*, int>> commentaires
        = {{QStringLiteral("DV"), {" [Duplication Rarod N°", 1}}, {QStringLiteral("BC"), {" [Duplication BdC N°", 2}},
            {QStringLiteral("FA"), {" [Duplication Facture N°", 0}}, {QStringLiteral("CO"), {" [Duplication Contrat N°", 0}}};
    // A kind absent from the table gets neither the comment nor a due date here.
    const auto commentaire = commentaires.find(TypeDF);
    Champ(TblFactures, "DF_NUM").SetAsString(Numero);
    Champ(TblFactures, "DF_TYPE").SetAsString(TypeDF);
    Champ(TblFactures, "DF_REF").SetValue(Champ(source, "DF_REF").Value());
    if (commentaire != commentaires.end()) {
        Champ(TblFactures, "DF_COM").SetAsString(QString::fromUtf8(commentaire->second.first) + NumDF + QStringLiteral("]"));
        // Minus one means no validity period, while a setting of 0 is valid and makes the document
        // expire on its own date. With 30 days, a quote dated 15 March is due on 14 April.
        const int validite = commentaire->second.second == 1 ? Prefixe->WDureeValDevis()
            : commentaire->second.second == 2                ? Prefixe->WDureeValBdC()
                                                             : -1;
        if (validite >= 0)
            Champ(TblFactures, "DF_DATE_ECHEANCE").SetAsDateTime(QDateTime(DateDoc.addDays(validite), QTime()));
    }
    Champ(TblFactures, "DF_DATE").SetAsDateTime(QDateTime(DateDoc, QTime()));
    {
        // The discount and deposit fields are copied as a set with their validators off; otherwise
        // a validator could react to one value while the others are not yet in place.
        const TValidateursCoupes coupes(TblFactures, {"DF_REMISE", "DF_ACOMPTE", "DF_TYPE_REMISE", "NUM_ADHERENT"});
        Copier(source, TblFactures,
            {"DF_REMISE", "DF_ACOMPTE", "CLI_CODE", "CLI_RAISOC", "CLI_ADR1", "CLI_ADR2", "CLI_LIEU_DIT", "CLI_BP", "CLI_PAYS", "CLI_VILLE", "CLI_CP",
                "TVA_NON_APPLIC", "DF_TYPE_REMISE", "MNT_REMISE", "COD_CIV", "CIVILITE", "AVOIR_DEVIS", "DF_DEBOURS", "ENTITE_RAISOC", "CLI_ADR_FACT",
                "CLI_ADR1_FACT", "CLI_ADR2_FACT", "CLI_LIEU_DIT_FACT", "CLI_BP_FACT", "CLI_CP_FACT", "CLI_VILLE_FACT", "CLI_PAYS_FACT",
                "NUM_ADHERENT"});
    }
    Champ(TblFactures, "DF_TEXTE_LIBRE").SetValue(ParamGeneraux->WDupliCom() ? Champ(source, "DF_TEXTE_LIBRE").Value() : QVariant(QString()));
    // A flag left empty in the source is stored as an explicit no, the value that tests on flags
    // compare with.
    for (const char* drapeau : {"FACTURER_TTC", "AUTO_LIQUIDATION"}) {
        const QString valeur = Champ(source, drapeau).AsString();
        Champ(TblFactures, drapeau).SetAsString(valeur.isEmpty() ? non : valeur);
    }
    Champ(TblFactures, "ID_EXERCICE").SetAsInteger(IdExercice);
    // On a quote or order the save reads DF_REGLEE as accepted and DF_ANNULEE as refused. Both are
    // reset, so the copy of an accepted quote starts undecided.
    Champ(TblFactures, "DF_REGLEE").SetAsString(non);
    Champ(TblFactures, "DF_DATE_REGLEE").Clear();
    // The customer's present payment mode; for an invoice or a contract it gives the due date.
    Rouvrir(QrRechMDPClient, {{"CLI_CODE", Champ(source, "CLI_CODE").Value()}});
    // Taken from the customer's record rather than from the source, and left empty when that
    // customer is not found.
    Champ(TblFactures, "DF_TYPE_PAIEMENT").SetAsString(QrRechMDPClient.IsEmpty() ? QString() : Champ(QrRechMDPClient, "DF_TYPE_PAIEMENT").AsString());
    Champ(TblFactures, "DF_VALIDE").SetAsString(non);
    Champ(TblFactures, "DF_DATE_VALID").Clear();
    for (const char* drapeau : {"DF_ANNULEE", "DF_DEV_FACT", "ACPT_DV_FORC", "DF_DEV_BDC", "TRANSFERT_COMPTA"})
        Champ(TblFactures, drapeau).SetAsString(non);

    {
        const TEvenementCoupe apres(TblFactOpt.AfterPost);
        TblFactOpt.Append();
        Copier(source, TblFactOpt,
            {"DF_FRAIS_DOSSIER", "DF_ESCOMPTE", "DF_FRAIS_PORT", "COMPTE_TVA_FDP", "COMPTE_TVA_FDD", "COMPTE_COMPTA_FDP", "COMPTE_COMPTA_FDD"});
        // Empty either because the source has no options row or because the column was never
        // filled; both cases fall back to 00. The type for DF_TYPE_TVA_DOSSIER has no such
        // default.
        const QString port = Champ(source, "DF_TYPE_TVA_PORT").AsString();
        Champ(TblFactOpt, "DF_TYPE_TVA_PORT").SetAsString(port.isEmpty() ? QStringLiteral("00") : port);
        Champ(TblFactOpt, "DF_TYPE_TVA_DOSSIER").SetAsString(Champ(source, "DF_TYPE_TVA_DOSSIER").AsString());
        // These two flags follow the present general settings, not those of the source.
        Champ(TblFactOpt, "REM_FDD").SetAsString(ParamGeneraux->WRemFDD() ? oui : non);
        Champ(TblFactOpt, "REM_FDP").SetAsString(ParamGeneraux->WRemFDP() ? oui : non);
        TblFactOpt.Post();
    }

    // The copied lines keep the source's amounts and accounts; the eco-participation is not copied.
    Rouvrir(QrLigFactOrigine, {{"ID_EXERCICE", Champ(source, "ID_EXERCICE").Value()}, {"DF_NUM", NumDF}, {"DF_TYPE", TypeDF}});
    for (QrLigFactOrigine.First(); !QrLigFactOrigine.Eof(); QrLigFactOrigine.Next()) {
        TblLigDF.Append();
        Champ(TblLigDF, "ID_EXERCICE").SetAsInteger(IdExercice);
        Champ(TblLigDF, "DF_NUM").SetAsString(Numero);
        Champ(TblLigDF, "DF_TYPE").SetAsString(TypeDF);
        Copier(QrLigFactOrigine, TblLigDF,
            {"DF_LIG", "ART_CODE", "ART_LIBCOURT", "ART_DESIGNATION", "ART_DESIGNATION_TXT", "ART_QTE", "ART_PU", "ART_PU_HT", "DF_MNT_LIG",
                "DF_MNT_LIG_HT", "DF_REMISE", "DF_TYPE_REMISE", "DF_NB_LIG", "TYPE_ART", "MNT_A_ZERO", "SERV_PERS", "CODE_NATURE", "CODE_ACTIVITE",
                "SP_TYPE_FACT", "UNITE", "DF_TYPE_TVA", "CODE_COMPTA", "COMPTE_TVA", "TAR_ID", "ART_LIEN_WEB"});
        Champ(TblLigDF, "DF_SAUT_LG").SetAsString(non);
        if (Champ(QrLigFactOrigine, "SERV_PERS").AsString() == oui) {
            Rouvrir(TblInterventionOrigine, {{"DF_NUM", NumDF}, {"DF_TYPE", TypeDF}, {"DF_LIG", Champ(QrLigFactOrigine, "DF_LIG").Value()}});
            for (TblInterventionOrigine.First(); !TblInterventionOrigine.Eof(); TblInterventionOrigine.Next()) {
                TblIntervention.Append();
                Champ(TblIntervention, "DF_NUM").SetAsString(Numero);
                Champ(TblIntervention, "DF_TYPE").SetAsString(TypeDF);
                Copier(QrLigFactOrigine, TblIntervention, {"ART_CODE", "DF_LIG"});
                // The service dates are carried over unchanged; they are not moved to the date of
                // the new document.
                Copier(TblInterventionOrigine, TblIntervention,
                    {"INT_CODE", "CLI_CODE", "DATE_PRESTA", "UNIT_J_H", "INT_DUREE", "DATE_PRESTA_DEBUT", "SP_FACTURATION_MENS"});
                TblIntervention.Post();
            }
        }
        TblLigDF.Post();
    }

    // Both header handlers stay off until the method returns. In the ordinary save the header's
    // post triggers the write; here it must only cache the row, since AppliquerAvecAcomptes writes
    // everything together afterwards.
    const TEvenementCoupe avant(TblFactures.BeforePost);
    const TEvenementCoupe apres(TblFactures.AfterPost);
    TblFactures.Post();
}
