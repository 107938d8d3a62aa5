#pragma once
// The July and December VAT deposits of the simplified regime: the deposit rows
// (DECLA_TVA_ACOMPTE), the boxes of each notice (DECLARATION_TVA_CA12_A) and its payment row
// (DECLA_TVA_RGLT_ACOMPTE), the expected amounts from the previous year's CA12 return, the rules
// of the boxes and of a save, which writes the three tables in one transaction.

#include "QrSigma.h"
#include "VclDeriv.h"

#include <QObject>

#include <functional>

class TMdDeclaTVACA12;

// What the module asks of the deposit windows while they are open.
class TVueAcompteTVA {
public:
    virtual ~TVueAcompteTVA() = default;
    // The control of that name given the focus, before a refusal about its value.
    virtual void MontrerControle(const QString& Nom) = 0;
};

// A month typed for a new deposit: refused (after its message), left aside, or accepted, with the
// information the entry window shows.
struct TMoisAcompte {
    bool Accepte = false;
    QString Information;
};

class TMdDeclaTVA_ACPT : public QObject {
    Q_OBJECT
public:
    explicit TMdDeclaTVA_ACPT(QObject* owner = nullptr);
    ~TMdDeclaTVA_ACPT() override;

    TSQuery TblListeDeclaTVA;
    TSQuery TblListeDeclaTVARglt;
    TSQuery TblDeclaAcompte;
    TSQuery QrRechDeclaCA12;
    TSQuery QrRechExercice2;
    TSQuery QrRechExercice;
    // The deposit of a month, when one exists.
    TSQuery QrRechAcompte;
    TSQuery TblDeclaTVARecap;
    TSQuery QrBanque;
    TSQuery QrTypePaiement;
    TSStoredProc SpIdTVAAcompte;
    TSStoredProc SpEnregPaiementTVA;

    // The number of a new deposit.
    int IdAcompteTVA();

    // The month typed for the new deposit of the current row (in insert): checked and confirmed,
    // then the deposit begun and its boxes computed; an existing deposit of that month, when the
    // user wants it updated, opened in its place.
    TMoisAcompte AccepterMois(const QString& Texte, TMdDeclaTVACA12& ModuleCA12);
    // "Recalculer TVA": the boxes of the current deposit computed again on the year of its month.
    void Recalculer(const QString& MoisAnnee, TMdDeclaTVACA12& ModuleCA12);
    // The first year of liability: the year of the company's liability date.
    static bool PremiereAnnee(int Annee);

    // The current deposit row (in insert) made the deposit of that month (7 or 12) of the year,
    // "En cours", over its reference semester; its boxes row opened, inserted when it has none.
    void DebuterAcompte(int Mois, int Annee);
    // The boxes from the previous year's CA12 return: 55 % of its line 57 in July with the credit
    // of its line 52, 40 % in December. Recalcul keeps box 02 and the credit as they are.
    void CalculAttendu(bool Recalcul);
    // The first year's boxes, from the semester's own books on the company's basis.
    void CalculPremiereAnnee(TMdDeclaTVACA12& ModuleCA12);
    // The boxes row and the deposit row posted when in edit; a declaration date outside every
    // fiscal year refused; once Confirmer agrees, the deposit declared, with a zero payment row
    // when nothing is due, and everything written in one transaction.
    void Declarer(const std::function<bool()>& Confirmer);

    // The payment row of the current deposit put in edit, inserted when it has none, for a payment
    // or a refund; its total so far kept for the payment typed over it.
    void PreparerReglement(bool Remboursement);
    // The payment or refund typed in the payment row checked, posted on the fiscal year of its
    // date (else the current one) and written with the deposit in one transaction. False, after
    // its message, when refused or failed: then nothing is written and the deposit is as it was.
    bool EnregistrerReglement();

    TVueAcompteTVA* Vue = nullptr;

private:
    void LierRegles();
    void Montrer(const char* Controle);
    void TblListeDeclaTVANewRecord(TDataSet& Liste);
    void TblDeclaAcompteNewRecord(TDataSet& Cases);
    void TblListeDeclaTVARgltNewRecord(TDataSet& Reglement);
    void TblListeDeclaTVABeforePost(TDataSet& Liste);
    void TblDeclaAcompteBeforePost(TDataSet& Cases);
    void EcrireTout();
    bool ControlerReglement();
    int ExerciceDe(const QDate& Jour);

    double totalAvant_ = 0;
    // A payment changes the deposit's balance, which its boxes must not set back, and writes in
    // its own transaction.
    bool reglement_ = false;
};

inline TMdDeclaTVA_ACPT* MdDeclaTVA_ACPT = nullptr;
