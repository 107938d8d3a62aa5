/*
 * Cancels the invoice behind a payment request by writing a credit note for it, plus one for each
 * uncredited deposit when the invoice is unpaid. Maj_Facture_Annulation reads the numbering
 * settings, the request and the invoice, then asks its questions and keeps the answers in local
 * variables and a list of TAcompteACrediter. Only then does it open a transaction, where stored
 * procedures run through Executer write the documents and module_ posts them to the accounts.
 * VerifierTransfert reads back a refused posting and throws, which skips the commit.
 */
#include "AnnulationFacture.h"

#include "Abort.h"
#include "FenetresComplement.h"
#include "Horloge.h"
#include "MBaseFactDevComplement.h"
#include "Messages.h"
#include "Query.h"
#include "StoredProc.h"
#include "TransactionGuard.h"
#include "UClassesComplement.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// The flag columns are compared as text with these two values, and the posting calls take them as
// arguments too.
const QString Oui = QStringLiteral("T");
const QString Non = QStringLiteral("F");

using Valeurs = std::initializer_list<std::pair<const char*, QVariant>>;

// Values are bound by name before the query opens. The rows stay in the caller's Requete, which
// must live as long as they are read.
void Ouvrir(TQuery& Requete, TDatabase& Base, const QString& Sql, Valeurs Parametres)
{
    Requete.SetDatabase(&Base);
    Requete.SetSQL(Sql);
    for (const auto& [nom, valeur] : Parametres)
        Requete.ParamByName(QString::fromLatin1(nom)).SetValue(valeur);
    Requete.Open();
}

// The procedure object lives for this call alone and nothing is read back from it, so an outcome
// has to be looked up in the tables afterwards.
void Executer(TDatabase& Base, const char* Nom, Valeurs Parametres)
{
    TStoredProc procedure;
    procedure.SetDatabase(&Base);
    procedure.StoredProcName = QString::fromLatin1(Nom);
    procedure.Prepare();
    for (const auto& [nom, valeur] : Parametres)
        procedure.ParamByName(QString::fromLatin1(nom)).SetValue(valeur);
    procedure.ExecProc();
}

// A posting the database refused leaves its reason instead of an entry: it is thrown, so that
// the credit note does not stay without its entry.
void VerifierTransfert(TDatabase& Base, const QString& Numero)
{
    TQuery erreur;
    Ouvrir(erreur, Base, QStringLiteral("SELECT FIRST 1 MESSAGE_ERREUR FROM TRANSFERT_VENTES_ERREUR WHERE DF_NUM = :DF_NUM"), {{"DF_NUM", Numero}});
    // Both texts go in through a single arg call, so a percent sign followed by a digit in the
    // database's message is not taken for a placeholder.
    if (!erreur.IsEmpty())
        throw EDatabaseError(QStringLiteral("Le document N° %1 ne peut être transféré en comptabilité : %2")
                                 .arg(Numero, erreur.FieldByName(QStringLiteral("MESSAGE_ERREUR")).AsString()));
}

// What the questions phase keeps of a deposit for the writing phase, so that no dialog has to open
// while the transaction is running.
struct TAcompteACrediter {
    QString Numero, Client;
    bool Valide = false;
    QString NumeroSaisi; // empty: drawn when written
};

} // namespace

void TAnnulationFacture::Maj_Facture_Annulation(const QString& idDemandePaiement)
{
    TDatabase& base = module_.VaDovuzADO;
    TQuery prefixe;
    Ouvrir(prefixe, base, QStringLiteral("SELECT PREF_FACT_AV, PREF_FACT_AA FROM PREFIXE"), {});
    const QString manuelle = QStringLiteral("Manuelle");
    // The word "Manuelle" in place of a prefix means that numbers of that series are typed. The
    // two series are set independently: AV for invoices, AA for deposits.
    const bool saisieManuelleAV = prefixe.FieldByName(QStringLiteral("PREF_FACT_AV")).AsString() == manuelle;
    const bool saisieManuelleAA = prefixe.FieldByName(QStringLiteral("PREF_FACT_AA")).AsString() == manuelle;

    TQuery demande;
    // A request may have several rows; only the first in ID, ORDER_ID order gives the invoice
    // number.
    Ouvrir(demande, base, QStringLiteral("SELECT NUMFACTURECLIENT FROM SAP_DDE_PAIEMENT WHERE IDDEMANDEPAIEMENT = :ID ORDER BY ID, ORDER_ID"),
        {{"ID", idDemandePaiement}});
    if (demande.IsEmpty())
        return;
    TQuery facture;
    Ouvrir(facture, base,
        QStringLiteral("SELECT DF_NUM, DF_DATE, DF_ANNULEE, DF_REGLEE, DF_VALIDE, CLI_CODE, ID_EXERCICE FROM FACTDEV "
                       "WHERE DF_NUM = :DF_NUM AND DF_TYPE = 'FA'"),
        {{"DF_NUM", demande.FieldByName(QStringLiteral("NUMFACTURECLIENT")).AsString()}});
    // Any text other than F counts as already cancelled, so a second call for the same request
    // stops here once the flag has changed.
    if (facture.IsEmpty() || facture.FieldByName(QStringLiteral("DF_ANNULEE")).AsString() != Non)
        return;
    const QString numero = facture.FieldByName(QStringLiteral("DF_NUM")).AsString();
    const QDate dateFacture = facture.FieldByName(QStringLiteral("DF_DATE")).AsDateTime().date();
    const QString client = facture.FieldByName(QStringLiteral("CLI_CODE")).AsString();
    const int exercice = facture.FieldByName(QStringLiteral("ID_EXERCICE")).AsInteger();
    // The two tests lean opposite ways: anything but F counts as paid, while only T counts as
    // validated. Paid selects the question, the date rule, the stored procedure and whether
    // deposits are looked at.
    const bool reglee = facture.FieldByName(QStringLiteral("DF_REGLEE")).AsString() != Non;
    const bool validee = facture.FieldByName(QStringLiteral("DF_VALIDE")).AsString() == Oui;

    bool ajustement = false;
    if (!Complement::ConfirmationValTVA(dateFacture, ajustement))
        return;
    const QString ligne = QStringLiteral("La Facture N°") + numero;
    if (reglee ? !MessageDlgInfoAsk(
            ligne + QStringLiteral(" a été réglée en totalité"), QStringLiteral("Confirmez-vous la création d'un avoir total pour cette facture ?"))
               : !MessageDlgInfoAsk(ligne + QStringLiteral(" n'a pas été réglé"),
                   QStringLiteral("Confirmez-vous la création d'un avoir pour annuler cette facture ?")))
        return;
    QDate choisie;
    QDateTime dateAvoir = Maintenant();
    // Leaving the date window without a choice does not stop the operation: the credit note then
    // keeps the current date and time. A chosen day is stored at midnight.
    if (FenetresComplement::SelectDateFact(choisie, QStringLiteral("AV"))) {
        // The same day is accepted: for an unpaid invoice of 10 March, 9 March is refused and 10
        // March passes. A paid invoice has no such limit.
        if (!reglee && choisie < dateFacture) {
            MessageDlgErreur(QStringLiteral("La date de l'avoir ne peut être antérieure à la date de la facture, création de l'avoir impossible"));
            Abort();
        }
        dateAvoir = QDateTime(choisie, QTime());
    }

    // A number typed by hand is asked now; one computed is drawn when written, each after the
    // one before it.
    const auto numeroSaisi = [&](bool Manuel, const QString& Type, bool& Arret) {
        Arret = false;
        // The computed number is only tested for being empty, then dropped. An empty result with
        // Arret false tells the caller to compute it inside the transaction; an empty result with
        // Arret true means that the user gave up.
        if (!Manuel && !(Type == QLatin1String("AV") ? module_.Num_Fact_AV(dateAvoir.date()) : module_.Num_Fact_AA(dateAvoir.date())).isEmpty())
            return QString();
        const QString saisi = FenetresComplement::SaisieNumFact(Type);
        Arret = saisi.isEmpty();
        return saisi;
    };
    bool arret = false;
    const QString avoirSaisi = numeroSaisi(saisieManuelleAV, QStringLiteral("AV"), arret);
    if (arret)
        return;
    std::vector<TAcompteACrediter> acomptes;
    if (!reglee) {
        TQuery depots;
        Ouvrir(depots, base,
            QStringLiteral("SELECT DF_NUM, CLI_CODE, DF_VALIDE, DF_AC_AV_ASS FROM FACTACT WHERE DF_FACT_ASS = :DF_NUM ORDER BY DF_NUM"),
            {{"DF_NUM", numero}});
        bool manuelAA = saisieManuelleAA;
        for (depots.First(); !depots.Eof(); depots.Next()) {
            // A deposit that already names its credit note is skipped, so it is not credited
            // twice.
            if (!depots.FieldByName(QStringLiteral("DF_AC_AV_ASS")).AsString().trimmed().isEmpty())
                continue;
            TAcompteACrediter acompte{depots.FieldByName(QStringLiteral("DF_NUM")).AsString(),
                depots.FieldByName(QStringLiteral("CLI_CODE")).AsString(), depots.FieldByName(QStringLiteral("DF_VALIDE")).AsString() == Oui,
                QString()};
            MessageDlgInfo(
                QStringLiteral("Un acompte (N° ") + acompte.Numero + QStringLiteral(") est associé à la facture, un avoir d'acompte va être créé"));
            // Giving up on any one deposit abandons the whole cancellation, including the numbers
            // already typed; nothing has been written yet.
            acompte.NumeroSaisi = numeroSaisi(manuelAA, QStringLiteral("AA"), arret);
            if (arret)
                return;
            // The series that could not be computed once is typed for every deposit.
            manuelAA = manuelAA || !acompte.NumeroSaisi.isEmpty();
            acomptes.push_back(acompte);
        }
    }

    try {
        TTransactionGuard transaction(base);
        const QString avoir = avoirSaisi.isEmpty() ? module_.Num_Fact_AV(dateAvoir.date()) : avoirSaisi;
        Executer(base, reglee ? "AVOIR_FACT" : "ANNUL_FACT",
            {{"NUM_FACT", numero}, {"NUM_AVOIR", avoir}, {"EXERCICE", exercice}, {"DATE_FACT", dateAvoir}});
        // A validated invoice's sale is in the books: the credit note is posted as its reverse.
        if (validee) {
            // The invoice is posted before its credit note, and each posting is checked at once,
            // because a refusal shows up as a row in the error table.
            module_.Transfert_Compta_Validation(client, QStringLiteral("FA"), numero, 0, 0, false, Oui, Non);
            VerifierTransfert(base, numero);
            module_.Transfert_Compta_Validation(client, QStringLiteral("AV"), avoir, 0, 0, false, Oui, Non);
            VerifierTransfert(base, avoir);
        }
        for (const TAcompteACrediter& acompte : acomptes) {
            // Drawn inside the loop, after the previous credit note has been written: drawing all
            // the numbers beforehand could give the same one twice.
            const QString avoirAcompte = acompte.NumeroSaisi.isEmpty() ? module_.Num_Fact_AA(dateAvoir.date()) : acompte.NumeroSaisi;
            Executer(
                base, "AVOIR_FACT_AC", {{"NUM_FACT", acompte.Numero}, {"NUM_AVOIR", avoirAcompte}, {"EXERCICE", exercice}, {"DATE_FACT", dateAvoir}});
            // The deposit's own validation flag decides here, whatever the state of the invoice.
            if (acompte.Valide) {
                module_.Transfert_Compta_Validation_AC(acompte.Client, QStringLiteral("AA"), avoirAcompte, 0, 0, false, Oui, Non);
                VerifierTransfert(base, avoirAcompte);
            }
        }
        transaction.Commit();
    } catch (const ENumerotationImpossible& e) {
        // The guard was destroyed while the exception left the try block, so the transaction is
        // already over when this message waits for the user.
        MessageDlgErreur(e.Message);
        Abort();
    }
}
