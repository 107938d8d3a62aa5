#pragma once
// The data module of the accounting computation: the complementary settings it needs before it
// can post sales (VAT basis and regime, classification of goods per article and per invoice
// line), the posting of one sales document, and the queries, procedures and event list that the
// computation drives. It lives from the program's start to its end.

#include "ClientDataSet.h"
#include "QrSigma.h"
#include "VclDeriv.h"

#include <QObject>

class TMdParamComp : public QObject {
    Q_OBJECT
public:
    explicit TMdParamComp(QObject* owner = nullptr);
    ~TMdParamComp() override;

    // Complementary settings.
    TSQuery QrParamGene, QrPeriodeTVA, QrArticles, QrRechArticles, QrLigneDF;
    TSDataSource DsParamGene, DsPeriodeTVA, DsArticles, DsFactures;
    TClientDataSet CdsArticles, CdsFactures;
    TSStoredProc SpMajArticles, SpMajArticles2, SpMajFactures2;

    // Posting of one document.
    TSStoredProc SPPurgeErreurTransfert, SpMntTransfert, SpMntTransfertAC;
    TSQuery QrRechACAA;

    // Driven by the accounting computation.
    TSStoredProc SpMajCompta, SpMajErreurExercice, SpDeleteFacture, SpTransfertAchatSimple, SpTransfertVirement, SpTransfertEcritures,
        SpTransfertComptaTVA, SpTransfertComptaTVACA12, SpEnregPaiementTVA, SpEnregPaiementTVA_ACPT, SpMajDeclaTVARglt, SpMajDeclaTVARglt_Acpte,
        SpValidation, SpCloture;
    TSQuery TblFactures, TblRecette, TblFactAC, TblFacturesAV, TblFactACTempo, QrRechAcompteM, QrFactureAA, QrFactureAC, TblAchat, TblVirement,
        TblEcritures, TblDeclaTVACA3, TblDeclaTVACA12, TblDeclaTVAACPT, TblListeDeclaTVARglt, QrRechTVACA12ACPT, TblRechCA3TC, TblRechCA12TC,
        TblRechCA12_ATC, QrRechExercice, QrExercice, TblExercice, QrRechRP;
    // The first sale a sales posting could not post; the context that opens a closed year to its
    // own closing.
    TSQuery QrErreurVente, QrOuvrirCloture;
    TClientDataSet CdsParamComp;

    // Posts an invoice or a credit note (validated 'T' and not cancelled, or validated and
    // cancelled); nothing at all for a company not liable to VAT.
    void Transfert_Compta_Validation(int Exercice, const QString& Client, const QString& TypeDF, const QString& NumDF, int RecetteId,
        int RecetteOrdre, bool Reglement, const QString& Valide, const QString& Annulee);
    // Posts a deposit invoice or a credit note on a deposit whose deposit is still unsettled.
    void Transfert_Compta_Validation_AC(int Exercice, const QString& Client, const QString& TypeDF, const QString& NumDF, int RecetteId,
        int RecetteOrdre, bool Reglement, const QString& Valide, const QString& Annulee);

    void QrParamGeneAfterPost(TDataSet& DataSet);
    void QrFactureAAAfterPost(TDataSet& DataSet);
    void CdsParamCompNewRecord(TDataSet& DataSet);

private:
    void DefinirParametrage();
    void DefinirCalcul();
    void DefinirEvenements();
    void Purger();
    // Runs a sales posting with its seven inputs.
    void Poster(TSStoredProc& Procedure, int Exercice, const QString& Client, const QString& TypeDF, const QString& NumDF, int RecetteId,
        int RecetteOrdre, bool Reglement);
};

inline TMdParamComp* MdParamComp = nullptr;
