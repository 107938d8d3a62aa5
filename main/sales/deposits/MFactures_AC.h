#pragma once
// The deposit data module: the deposit invoices (FACTACT, one row each, no lines), the rules that
// keep a deposit's amount, its part subject to VAT, its part not subject, its VAT and its amount
// without VAT consistent, the checks of the entry screen open when a deposit is written, the write
// itself (with the amount the deposit's invoice expects, in the same transaction), the validation
// and the posting of a deposit or of a credit note on one, and the lookups of the deposit screens.
//
// Invariants kept by the rules: DF_MONTANT = DF_MONTANT_SOUMIS_TVA + DF_MONTANT_NON_SOUMIS_TVA;
// DF_MONTANT_TVA is the VAT contained in the subject part at the rate of DF_TYPE_TVA, in cents;
// DF_MONTANT_HT is the subject part without that VAT, in cents.

#include "ComptabilisationVente.h"
#include "ConditionsRecherche.h"
#include "DeclarationModule.h"
#include "QrSigma.h"
#include "VclDeriv.h"
#include "VuesAcomptes.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>

// The invoice number of a deposit that belongs to no invoice yet.
inline const QString NumTempo = QStringLiteral("NUM_TEMPO");

// What the company's activity code says of its deposits: goods only ("Biens", not to be chosen),
// goods and services (chosen on each deposit), services only ("Services", not to be chosen), or
// nothing for a code outside the three.
enum class TGenreActivite { Biens, BiensEtServices, Services, Indetermine };

class TMdFactures_AC : public QObject {
    Q_OBJECT
public:
    explicit TMdFactures_AC(QObject* owner = nullptr);
    ~TMdFactures_AC() override;

    // The screens open on the module, null when closed: the entry screen of the deposit being
    // written, the deposit picker of an invoice, the deposits list.
    TVueSaisieAcompte* VueSaisie = nullptr;
    TVueControles* VueSelection = nullptr;
    TVueListeAcomptes* VueListe = nullptr;

    // The deposits being edited, with their customer's name (CLI_RAISOC), and the deposits list of
    // a period.
    TSQuery QrFactureAC;
    TSUpdateSQL UpdFactureAC;
    TSDataSource DsFactureAC;
    TSQuery TblFactureAC;
    TSDataSource DsTblFactAC;
    // QrFactureAC reopened on the deposits the filter keeps (every one without a condition).
    void OuvrirAcomptes(const TConditionsRecherche& Filtre = {});
    // QrFactureAC reopened on every deposit and put on that one; false when it does not exist.
    bool PositionnerAcompte(const QString& Num);
    // The list reopened on the deposits dated within the period that the search keeps, newest
    // number first.
    void OuvrirListe(const QDate& Debut, const QDate& Fin, TConditionsRecherche Recherche = {});

    // Unpaid deposits of an invoice (:DF_FACT_ASS); invoices that can take a deposit; one invoice
    // by :DF_NUM, whose addresses a new deposit copies; the invoice of a deposit being printed
    // (:Num_Fact).
    TSQuery QrRechAcpt, QrRechFact, QrRechFactAdr, QrFacture;
    // The customer (:CLI_CODE), its billing and head-office addresses, its contacts that take the
    // invoices by mail.
    TSQuery QrClient, QrCliAdrFact, QrCliAdrSiege, QrClientMail;
    // Active sales VAT codes; the lines of a document (:DF_NUM) with a VAT code (:DF_TYPE_TVA); the
    // lines of a document (:ID_EXERCICE, :DF_NUM, :DF_TYPE) in their order; the open fiscal year
    // (ID, DT_DEB_EX, DT_FIN_EX); every payment mode and every treasury account.
    TSQuery QrTVA, QrRechLigneTVA, QrLigDF, QrExercice, QrTypePaiement, QrBanque;
    TSDataSource DsTVA;
    // The posting of a deposit and the errors it recorded for a fiscal year (:ID_EXERCICE).
    TComptabilisationVente Comptabilisation;
    TSDataSource DsErreurTransfert;

    static TGenreActivite GenreActivite(int Activite);

    // Whether the deposit picker may attach the current deposit to the invoice, or detach it: only
    // a deposit made for a customer alone, attached while it belongs to no invoice, detached once
    // it belongs to one.
    struct TLiensAcompte {
        bool Rattacher = false;
        bool Detacher = false;
    };
    TLiensAcompte LiensAcompte() const;

    // The save of an entry screen: the deposit being edited is posted, through the checks of the
    // screen open; a deposit whose write failed earlier is written again. When ReporterSurFacture
    // is set and the deposit belongs to an invoice, that invoice's DF_ACOMPTE takes the deposit's
    // amount once the checks passed, written in the deposit's own transaction: a refused or failed
    // save changes neither.
    void EnregistrerAcompte(bool ReporterSurFacture);
    // Validates deposit Num on that date and posts it, in one transaction: both, or neither (the
    // error travels on, the deposit as it was stored). False, with nothing written, when no
    // deposit has that number.
    bool ValiderAcompte(const QString& Num, const QDateTime& DateValidation);
    // Posts a deposit ("AC") or a credit note on a deposit ("AA") when the company is liable to
    // VAT, in the caller's transaction if one is open; the reason the database gives for not
    // posting it is thrown. A receipt's posting gives its ids and Reglement.
    void Transfert_Compta_Validation_AC(
        const QString& CliCode, const QString& TypeDF, const QString& NumDF, int RecetteId, int RecetteOrderId, bool Reglement);

    // Handlers, published for the screens and the fills that switch them off.
    void QrFactureACNewRecord(TDataSet& DataSet);
    void QrFactureACBeforePost(TDataSet& DataSet);
    void QrFactureACAfterPost(TDataSet& DataSet);
    void QrFactureACAfterCancel(TDataSet& DataSet);
    void TblFactureACAfterScroll(TDataSet& DataSet);

private:
    void DefinirAcomptes();
    void DefinirRequetes();
    void DefinirComptabilisation();

    // Amount rules.
    void DF_MONTANTValidate(TField& Sender);
    void DF_MONTANT_SOUMIS_TVAValidate(TField& Sender);
    void DF_MONTANT_NON_SOUMIS_TVAValidate(TField& Sender);
    void DF_TYPE_TVAValidate(TField& Sender);
    // The VAT of the subject part at the row's code, and the subject part without it.
    static void CalculerTVA(TDataSet& DataSet);

    // The refusal of a write: the entry screen stays open, the focus on its control, silently.
    [[noreturn]] void Refuser(const QString& Controle);
    // The invoice of the current deposit in the shared invoice query, its DF_ACOMPTE the deposit's
    // amount in that query's cache; false when the deposit belongs to no invoice found.
    bool PorterSurFacture();

    bool reporterSurFacture_ = false;
};

inline TMdFactures_AC* MdFactures_AC = nullptr;
