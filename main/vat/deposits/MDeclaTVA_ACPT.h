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
    TSStoredProc SpIdTVAAcompte;

    // The number of a new deposit.
    int IdAcompteTVA();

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

private:
    void LierRegles();
    void TblListeDeclaTVANewRecord(TDataSet& Liste);
    void TblDeclaAcompteNewRecord(TDataSet& Cases);
    void TblListeDeclaTVARgltNewRecord(TDataSet& Reglement);
    void TblListeDeclaTVABeforePost(TDataSet& Liste);
    void TblDeclaAcompteBeforePost(TDataSet& Cases);
    void EcrireTout();
};

inline TMdDeclaTVA_ACPT* MdDeclaTVA_ACPT = nullptr;
