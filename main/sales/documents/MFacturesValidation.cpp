// Validation of an invoice, credit note or contract: the questions first, then one transaction that
// removes the source quote, moves the stock, locks the document and posts its sale. Also the
// stock movements themselves and the postings of a sale, its cancellation or its receipts.

#include "MFactures.h"

#include "ChronologieFactures.h"
#include "DemandePaiement.h"
#include "RegistreFenetres.h"
#include "EvenementsCoupes.h"
#include "Globales.h"
#include "Horloge.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "TransactionGuard.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"

#include <cmath>
#include <map>
#include <set>

using namespace donnees;

namespace {

// The number of an article's balance as the warnings write it: the shortest decimal text.
QString Nombre(double valeur)
{
    // Fifteen significant digits drop the binary residue of sums: 0.1 + 0.2 is written 0.3, and
    // 12.0 is written 12.
    return QString::number(valeur, 'g', 15);
}

// The stock-managed articles among Nombre codes :C0, :C1 ... with the balance of their newest
// movement (null before the first one): one read for many lines, the codes bound.
QString TexteArticlesStock(int Nombre)
{
    // A count of 2 gives "IN (:C0, :C1)". A count of 0 would give "IN ()", which the database
    // rejects, so callers must pass at least 1.
    QStringList codes;
    for (int i = 0; i < Nombre; ++i)
        codes << QStringLiteral(":C%1").arg(i);
    return QStringLiteral("Select A.ART_CODE, A.ART_STOCK_LIMITE, A.ART_LIBCOURT, A.ART_PRIX_ACHAT, "
                          "(Select FIRST 1 S.SUIVI_STOCK From STOCK S Where S.ART_CODE = A.ART_CODE Order By S.ID Desc) SUIVI_STOCK "
                          "From ARTICLES A Where A.ART_GESTION_STOCK = 'T' And A.ART_CODE IN (%1)")
        .arg(codes.join(QStringLiteral(", ")));
}

// What a movement needs of its article.
struct TArticleStock {
    // The order of the fields matters: MajStock fills this struct by position, and swapping two of
    // the doubles would still compile. Solde starts as the balance read and then changes with each
    // movement prepared.
    double Limite = 0, PrixAchat = 0, Solde = 0;
    QString Libelle;
};

// The articles of the movements kept for the write, locked in the order of their codes before
// the first of them is written: two workstations moving the same articles then follow each other
// instead of each waiting for the other.
void VerrouillerArticles(const TDataSet& Mouvements, TStoredProc& Verrou)
{
    // The set both sorts and removes duplicates: movements on B, A, B lock A and then B, once
    // each.
    std::set<QString> codes;
    for (int ligne = 0; ligne < Mouvements.RecordCount(); ++ligne)
        Mouvements.WithRecord(ligne, [&] { codes.insert(Champ(Mouvements, "ART_CODE").AsString()); });
    for (const QString& code : codes)
        ExecuterProcedure(Verrou, {{"ART_CODE", code}});
}

} // namespace

void TMdFactures::DefinirValidation()
{
    DeclarerLecture(
        QrRechLienDevFact, QStringLiteral("QrRechLienDevFact"), QStringLiteral("Select * From LIEN_DEV_FACT Where NUM_FACT =:NUM_FACT Order By ID"));
    // The one-code text is only a starting value; MajStock replaces it with a text that has as
    // many parameters as the packet it reads.
    DeclarerLecture(QrArticles, QStringLiteral("QrArticles"), TexteArticlesStock(1));
    DeclarerLecture(QrRechPrixRevient, QStringLiteral("QrRechPrixRevient"),
        QStringLiteral("Select PRIX_REVIENT From ART_TARIF Where ART_CODE =:ART_CODE And ART_TAR_ID =:TAR_ID"));
    // COALESCE keeps the deposits whose TRANSFERT_COMPTA is null: a bare null <> 'T' is unknown in
    // SQL and would drop the row.
    DeclarerLecture(QrRechAcompteM, QStringLiteral("QrRechAcompteM"),
        QStringLiteral("Select DF_NUM, CLI_CODE From FACTACT Where DF_FACT_ASS =:DF_NUM And CREATION = 'M' And DF_VALIDE = 'T' "
                       "And COALESCE(TRANSFERT_COMPTA, 'F') <> 'T' Order By DF_NUM"));
    DeclarerProcedure(SpSuppDevis, QStringLiteral("SpSuppDevis"), QStringLiteral("SUPP_DEVIS"));
    DeclarerProcedure(SpVerrouillerBrouillon, QStringLiteral("SpVerrouillerBrouillon"), QStringLiteral("VERROUILLER_BROUILLON"));
    DeclarerProcedure(SpVerrouillerStock, QStringLiteral("SpVerrouillerStock"), QStringLiteral("VERROUILLER_STOCK"));
}

bool TMdFactures::PeriodeTVAAcceptee()
{
    // The call needs a variable for its second argument; its value is not used here, only the
    // returned answer counts.
    bool ajustement = false;
    return ConfirmationValTVA(Champ(TblFactures, "DF_DATE").AsDateTime().date(), ajustement);
}

// A refusal at either of the first two questions ends the method before anything is prepared or
// written. The answers about the source document are only remembered, and EcrireValidation acts on
// them inside its transaction.
void TMdFactures::ValiderDocument()
{
    if (!PeriodeTVAAcceptee())
        return;
    static const std::map<QString, const char*> avertissements
        = {{QStringLiteral("AV"), "ATTENTION, si vous validez cet avoir, celui-ci ne sera plus modifiable"},
            {QStringLiteral("FA"), "ATTENTION, si vous validez cette facture, celle-ci ne sera plus modifiable"},
            {QStringLiteral("CO"), "ATTENTION, si vous validez ce contrat, celui-ci ne sera plus modifiable"}};
    const auto avertissement = avertissements.find(TypeDFCourant);
    // A type missing from the table still gets the confirmation, with an empty first text.
    if (!MessageDlgInfoAsk(avertissement == avertissements.end() ? QString() : S(avertissement->second), S("Confirmez-vous la validation ?")))
        return;
    const QString numero = Champ(TblFactures, "DF_NUM").AsString();

    // The quote or order the invoice came from may go with the validation.
    QString source, typeSource;
    QrRechLienDevFact.Close();
    QrRechLienDevFact.ParamByName(QStringLiteral("NUM_FACT")).SetAsString(numero);
    QrRechLienDevFact.Open();
    // Only the link with the lowest ID is considered: an invoice tied to two source documents
    // raises the question for the first one alone.
    if (!QrRechLienDevFact.IsEmpty()) {
        const QString devis = Champ(QrRechLienDevFact, "NUM_DEVIS").AsString();
        // The link knows the kind; a typed number says nothing of it.
        const QString type = Champ(QrRechLienDevFact, "TYPE_DEVIS").AsString();
        const bool estDevis = type == QLatin1String("DV");
        const QString origine
            = estDevis ? S("Cette facture a été réalisé à partir du devis N°") : S("Cette facture a été réalisé à partir du bon de commande N°");
        const QString question = estDevis ? S("Souhaitez-vous supprimer ce devis ?") : S("Souhaitez-vous supprimer ce bon de commande ?");
        const QString plusieurs = estDevis ? S("ATTENTION, ce devis a servi à la génération de plusieurs factures")
                                           : S("ATTENTION, ce bon de commande a servi à la génération de plusieurs factures");
        // The second question appears only if the first got a yes and the source served at least
        // two invoices. With a count of 1 a single yes is enough; with 3 both are needed.
        // Otherwise the source stays empty and nothing is deleted.
        if (MessageDlgInfoAsk(origine + devis, question)
            && (MdBaseFactDev->NbDevisPourFacture(devis, type) < 2 || MessageDlgInfoAsk(plusieurs, S("Confirmez-vous la suppression ?")))) {
            source = devis;
            typeSource = type;
        }
    }

    EcrireValidation(Fenetres::SelectDateValidation(TypeDFCourant), source, typeSource);
}

// The stock movements are first prepared in memory, with their questions, and only then does the
// transaction open, so no lock is held while the user answers about an article. The transaction
// then locks the draft, locks the articles, deletes the source, applies header and movements
// together, and posts the sale.
void TMdFactures::EcrireValidation(const QDateTime& DateValidation, const QString& Source, const QString& TypeSource)
{
    const QString numero = Champ(TblFactures, "DF_NUM").AsString();
    const QString refus = RefusDateValidation(Champ(TblFactures, "DF_TYPE").AsString(), numero, DateValidation.date());
    if (!refus.isEmpty())
        RefusEntete(refus, {});
    // A MajStock interrupted by an exception leaves the movements it had already prepared. They
    // are dropped here so that a new attempt does not move the same stock twice.
    TblDetailStock.CancelUpdates();
    // An invoice takes goods out and a credit note brings them back. A contract matches neither
    // branch and prepares no movement.
    if (TypeDFCourant == QLatin1String("FA"))
        MajStock(true);
    else if (TypeDFCourant == QLatin1String("AV"))
        MajStock(false);

    // This is a reminder only: the validation continues whether or not a deposit invoice is found.
    if (Champ(TblFactures, "DF_ACOMPTE").AsFloat() > 0) {
        QrRechFactAC.Close();
        QrRechFactAC.ParamByName(QStringLiteral("DF_FACT_ASS")).SetAsString(numero);
        QrRechFactAC.Open();
        if (QrRechFactAC.IsEmpty())
            MessageDlgInfo(S("Vous avez positionné un acompte sur la facture, pensez à créer votre facture d'acompte via le menu "
                             "\"Rarod/Bdc/Vuvovuda\" puis \"Acomptes\" puis \"Gestion factures d'acompte\""));
    }

    // Everything from here lands together or not at all; a failure gives the draft back as it was.
    try {
        TTransactionGuard transaction(MdBaseFactDev->VaDovuzADO);
        // Only a draft is validated: one validated meanwhile, elsewhere or here, has its movements.
        ExecuterProcedure(SpVerrouillerBrouillon, {{"DF_NUM", numero}, {"DF_TYPE", Champ(TblFactures, "DF_TYPE").AsString()}});
        VerrouillerArticles(TblDetailStock, SpVerrouillerStock);
        if (!Source.isEmpty())
            ExecuterProcedure(SpSuppDevis, {{"NUM_DEVIS", Source}, {"EXERCICE", IdExerciceCourant}, {"TYPE_DEVIS", TypeSource}});
        {
            // The inner block limits how long AfterPost is cut: the event is back before the
            // updates are applied.
            const TEvenementCoupe apres(TblFactures.AfterPost);
            TblFactures.Edit();
            Champ(TblFactures, "DF_VALIDE").SetAsString(oui);
            Champ(TblFactures, "DF_DATE_VALID").SetAsDateTime(DateValidation);
            TblFactures.Post();
        }
        if (!transaction.ApplyUpdates(DataSetsEcrits()))
            Abort();
        // A contract is validated, never posted: its sales are those of its invoices.
        if (TypeDFCourant != QLatin1String("CO"))
            Transfert_Compta_Validation(Champ(TblFactures, "CLI_CODE").AsString(), Champ(TblFactures, "DF_TYPE").AsString(), numero, 0, 0, false, oui,
                Champ(TblFactures, "DF_ANNULEE").AsString());
        // The VAT status is tested here because ComptabiliserAcompte, unlike
        // Transfert_Compta_Validation, does not test it itself.
        if (Entreprise->WAssujettiTVA() && TypeDFCourant == QLatin1String("FA")) {
            QrRechAcompteM.Close();
            QrRechAcompteM.ParamByName(QStringLiteral("DF_NUM")).SetAsString(numero);
            QrRechAcompteM.Open();
            for (QrRechAcompteM.First(); !QrRechAcompteM.Eof(); QrRechAcompteM.Next())
                ComptabiliserAcompte(Champ(QrRechAcompteM, "CLI_CODE").AsString(), QStringLiteral("AC"), Champ(QrRechAcompteM, "DF_NUM").AsString());
        }
        transaction.Commit();
    } catch (...) {
        // A failure between Edit and Post leaves the header in edit state, so that edit is
        // cancelled before the pending updates are dropped. After a later failure the header is
        // already in browse state. The exception is rethrown so that the caller learns of it.
        if (TblFactures.State() != dsBrowse)
            TblFactures.Cancel();
        TblFactures.CancelUpdates();
        TblDetailStock.CancelUpdates();
        throw;
    }

    // Reached only after the commit: a failed validation leaves both modes as they were.
    ModeVisualisation = true;
    ModeCreation = false;
}

// Prepares one movement in TblDetailStock for each line whose article is stock-managed and whose
// question is answered yes. Nothing is written to the database here; the caller applies or cancels
// the movements. Destockage is true for goods leaving with an invoice, false for goods coming back
// with a credit note.
void TMdFactures::MajStock(bool Destockage)
{
    Journal(Destockage ? QStringLiteral("Destockage") : QStringLiteral("Restockage"));
    const QString question = Destockage ? S("Voulez-vous effectuer le destockage du produit (sortie de stock) : ")
                                        : S("Voulez-vous effectuer le stockage du produit (entrée de stock) : ");
    if (!TblDetailStock.Active()) {
        TblDetailStock.ParamByName(QStringLiteral("ART_CODE")).SetAsString(QString());
        TblDetailStock.Open();
    }
    // The articles of the lines, read by packets of codes; several lines of one article move its
    // one balance.
    std::map<QString, TArticleStock> articles;
    {
        QStringList codes;
        for (int ligne = 0; ligne < CdsLigFactAff.RecordCount(); ++ligne)
            CdsLigFactAff.WithRecord(ligne, [&] {
                const QString code = Champ(CdsLigFactAff, "ART_CODE").AsString();
                if (!code.isEmpty() && !codes.contains(code))
                    codes << code;
            });
        constexpr int Paquet = 100;
        // 250 distinct codes are read as 100, 100 and 50, since mid stops at the end of the list.
        // With no code the loop does not run, which keeps the IN list from being empty.
        for (qsizetype debut = 0; debut < codes.size(); debut += Paquet) {
            const QStringList paquet = codes.mid(debut, Paquet);
            QrArticles.Close();
            QrArticles.SetSQL(TexteArticlesStock(int(paquet.size())));
            for (int i = 0; i < paquet.size(); ++i)
                QrArticles.ParamByName(QStringLiteral("C%1").arg(i)).SetAsString(paquet[i]);
            QrArticles.Open();
            // The query returns stock-managed articles only, so a code absent from the map
            // afterwards is one without stock management.
            for (QrArticles.First(); !QrArticles.Eof(); QrArticles.Next())
                articles[Champ(QrArticles, "ART_CODE").AsString()]
                    = {Champ(QrArticles, "ART_STOCK_LIMITE").AsFloat(), Champ(QrArticles, "ART_PRIX_ACHAT").AsFloat(),
                        Champ(QrArticles, "SUIVI_STOCK").AsFloat(), Champ(QrArticles, "ART_LIBCOURT").AsString()};
        }
    }
    const QString typeMaj = TypeDFCourant == QLatin1String("FA") || TypeDFCourant == QLatin1String("AC") ? QStringLiteral("Facture")
        : TypeDFCourant == QLatin1String("AV")                                                           ? QStringLiteral("Avoir facture")
                                                                                                         : QString();
    const QDateTime moment = Maintenant();
    // The time is cut to the minute, 14:37:52 becoming 14:37:00, and taken once before the
    // questions, so the movements of one document share the same DATE_MAJ however long the answers
    // take.
    const QDateTime minute(moment.date(), QTime(moment.time().hour(), moment.time().minute()));

    const TEvenementCoupe defilement(CdsLigFactAff.AfterScroll);
    // The walk below moves the cursor of the displayed lines. The position is kept so that both
    // the normal exit and the exception path can return to it; a value of 0 or less is not
    // restored.
    const int position = CdsLigFactAff.RecNo();
    const auto remettre = [&] {
        if (position > 0)
            CdsLigFactAff.SetRecNo(position);
    };
    try {
        for (CdsLigFactAff.First(); !CdsLigFactAff.Eof(); CdsLigFactAff.Next()) {
            const QString code = Champ(CdsLigFactAff, "ART_CODE").AsString();
            if (code.isEmpty())
                continue;
            Journal(QStringLiteral("Stock - Article : ") + code);
            const auto article = articles.find(code);
            if (article == articles.end()) {
                Journal(QStringLiteral("Stock - Pas de gestion de stock pour l'article : ") + code);
                continue;
            }
            const QString& libelle = article->second.Libelle;
            // A no skips this line alone: its movement is not prepared and the running balance
            // stays unchanged.
            if (!MessageDlgInfoAsk(question, code + QStringLiteral(" - ") + libelle)) {
                Journal(QStringLiteral("Stock - Pas de destockage pour l'article : ") + code);
                continue;
            }

            // The direction follows the quantity itself: a returned fraction is a return, never a
            // negative movement.
            const double quantite = Champ(CdsLigFactAff, "ARt_QTE").AsFloat();
            // On an invoice, 3 gives a "Sortie" of 3 and -0.5 an "Entree" of 0.5. On a credit
            // note, 3 gives an "Entree" of 3 and -2 a "Sortie" of 2. Zero counts as positive.
            const bool negative = quantite < 0;
            const bool entree = Destockage ? negative : !negative;
            const double qte = std::fabs(quantite);
            // An invoice keeps the price of its line. A credit note replaces it with the
            // PRIX_REVIENT of the line's tariff, or with the article's purchase price when prices
            // are unique, TAR_ID is 0 or the tariff has no row.
            double prix = Champ(CdsLigFactAff, "ART_PU").AsFloat();
            if (!Destockage) {
                const int tarif = Champ(CdsLigFactAff, "TAR_ID").AsInteger();
                bool trouve = false;
                if (!ParamGeneraux->WArtPuUnique() && tarif != 0) {
                    QrRechPrixRevient.Close();
                    QrRechPrixRevient.ParamByName(QStringLiteral("ART_CODE")).SetAsString(code);
                    QrRechPrixRevient.ParamByName(QStringLiteral("TAR_ID")).SetAsInteger(tarif);
                    QrRechPrixRevient.Open();
                    trouve = !QrRechPrixRevient.IsEmpty();
                    if (trouve)
                        prix = Champ(QrRechPrixRevient, "PRIX_REVIENT").AsFloat();
                }
                if (!trouve)
                    prix = article->second.PrixAchat;
            }
            // The balance written is the database's, under the article's lock; this one, from the
            // balance read before the questions, is the warnings'.
            double& solde = article->second.Solde;
            solde += entree ? qte : -qte;

            TblDetailStock.Append();
            Champ(TblDetailStock, "ART_CODE").SetAsString(code);
            Champ(TblDetailStock, "TYPE_STOCK").SetAsString(entree ? QStringLiteral("Entree") : QStringLiteral("Sortie"));
            Champ(TblDetailStock, "STOCK_QTE").SetAsFloat(qte);
            Champ(TblDetailStock, "PRIX_UNIT").SetAsFloat(prix);
            Champ(TblDetailStock, "DF_NUM").SetAsString(Champ(TblFactures, "DF_NUM").AsString());
            Champ(TblDetailStock, "DATE_MAJ").SetAsDateTime(minute);
            Champ(TblDetailStock, "TYPE_MAJ").SetAsString(typeMaj);
            TblDetailStock.Post();

            if (Destockage) {
                // The limit is copied first because the text declared next is also called article
                // and hides the iterator.
                const double limite = article->second.Limite;
                const QString article = QStringLiteral("Attention le stock pour l'article ") + code + QStringLiteral(" - ") + libelle;
                const QString commander = S(" !!, Pensez à commander vos articles auprès de votre fournisseur");
                // The tests run from worst to mildest and show one message at most: with a limit
                // of 5, a balance of -1 is reported as insufficient, 3 as below the limit and 5 as
                // equal to it. The movement is already prepared and stays so.
                if (solde < 0)
                    MessageDlgInfo(article + S(" n'est pas suffisant pour réaliser cette commande") + commander);
                else if (limite > solde)
                    MessageDlgInfo(article + S(" devient inférieur au seuil limite fixé (") + Nombre(limite) + QStringLiteral(")") + commander);
                else if (limite == solde)
                    MessageDlgInfo(article + S(" devient égal au seuil limite fixé (") + Nombre(limite) + QStringLiteral(")") + commander);
            }
            // Passing the seven values in a single arg call replaces them in one pass, so a code
            // that contains "%2" is not expanded in turn. The second value gives the real
            // direction, whatever the fixed wording says.
            Journal(QStringLiteral("Stock - Destockage pour l'article : %1 %2 %3 %4 %5 %6 %7")
                        .arg(code, Champ(TblDetailStock, "TYPE_STOCK").AsString(), Nombre(qte), Nombre(prix), Champ(TblFactures, "DF_NUM").AsString(),
                            typeMaj, Nombre(solde)));
        }
    } catch (...) {
        remettre();
        throw;
    }
    remettre();
}

void TMdFactures::Transfert_Compta_Validation(const QString& CliCode, const QString& TypeDF, const QString& NumDF, int RecetteId, int RecetteOrderId,
    bool Reglement, const QString& Valide, const QString& Annulee)
{
    // Without VAT liability the method ends here silently, even for a document cancelled before
    // validation.
    if (!Entreprise->WAssujettiTVA())
        return;
    // A document neither validated nor cancelled matches no branch, and nothing happens.
    if (Valide == oui && Annulee == non) {
        Comptabilisation.Comptabiliser({CliCode, TypeDF, NumDF, RecetteId, RecetteOrderId, Reglement});
    } else if (Valide == oui && Annulee == oui) {
        // The reversal carries today's date, not the document's, and takes no receipt ids: it
        // concerns the whole document.
        Comptabilisation.Extourner({CliCode, TypeDF, NumDF}, Aujourdhui());
    } else if (Valide == non && Annulee == oui)
        MessageDlgInfo(S("La facture a été annulée avant validation, transfert en comptabilité impossible"));
}

void TMdFactures::ComptabiliserAcompte(const QString& CliCode, const QString& TypeDF, const QString& NumDF)
{
    Comptabilisation.ComptabiliserAcompte({CliCode, TypeDF, NumDF});
}

void TMdFactures::Encaisser(bool DepuisAcomptes, bool AcompteSansFacture, const QString& TypeDocument, const QString& CliCode,
    const QString& CliRaisoc, const QString& ModePaiement)
{
    // The two flags come first in the signature but last in the braces. Both are booleans, so
    // exchanging them would compile without a warning.
    Fenetres::OuvrirPaiement(*this, {TypeDocument, CliCode, CliRaisoc, ModePaiement, DepuisAcomptes, AcompteSansFacture});
}
