#pragma once
// The data module of the accounting computation: the complementary settings it needs before it
// can post sales (VAT basis and regime, classification of goods per article and per invoice
// line), and the queries, procedures and event list that the computation drives. It lives from
// the program's start to its end.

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

    void QrParamGeneAfterPost(TDataSet& DataSet);
    void QrFactureAAAfterPost(TDataSet& DataSet);
    void CdsParamCompNewRecord(TDataSet& DataSet);

private:
    void DefinirParametrage();
    void DefinirCalcul();
    void DefinirEvenements();
};

inline TMdParamComp* MdParamComp = nullptr;
