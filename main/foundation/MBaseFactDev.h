#pragma once
// The main program's base data module: the one database connection, the in-memory datasets
// shared by the screens, and the queries whose handlers live here.

#include "BDE32.h"
#include "ClientDataSet.h"
#include "QrSigma.h"
#include "VclDeriv.h"

#include <QObject>

class TMdBaseFactDev : public QObject {
    Q_OBJECT
public:
    explicit TMdBaseFactDev(QObject* owner = nullptr);
    ~TMdBaseFactDev() override;

    // Connects VaDovuzADO; on failure shows the error box, sets WErreur and returns false.
    bool DataModuleCreate();

    TSDataBase VaDovuzADO;
    TSDataBase DbDIVAR;  // the previous edition's database, connected only by its import
    TBDE32 BDE321;

    TClientDataSet CdsTablBord;
    TClientDataSet CdsFactures;
    TClientDataSet CdsFacturesDV;
    TClientDataSet CdsFacturesDVFAImp;
    TClientDataSet CdsFactValid;
    TClientDataSet CdsRecette;
    TClientDataSet CdsRgltRecette;
    TClientDataSet CdsAvoir;
    TClientDataSet CdsListeDevis;
    TClientDataSet CdsSauvegarde;
    TSDataSource DsTablBord, DsFactures, DsFacturesDV, DsFacturesDVFAImp, DsFactValid, DsRecette, DsRgltRecette, DsAvoir, DsListeDevis, DsSauvegarde;

    TSQuery QrFacture;
    TSUpdateSQL UpdFacture;
    TSQuery QrFactureAC;
    TSUpdateSQL UpdFactureAC;
    TSQuery QrFactureAC2;
    TSUpdateSQL UpdFactureAC2;
    TSQuery QrFicRestoSupp;
    TSUpdateSQL UpdFicRestoSupp;
    TQuery QrPeriodes;
    TSUpdateSQL UpdPeriode;
    TQuery QrContFormPro;
    TSUpdateSQL UpdContFormPro;

    // Enables both buttons while the source's dataset is being edited or inserted.
    static void MajBoutonsSaisie(TDataSource* Source, QObject* Bouton1, QObject* Bouton2);

    void QrFactureAfterPost(TDataSet& DataSet);
    void QrFicRestoSuppAfterDelete(TDataSet& DataSet);
    void QrPeriodesAfterPost(TDataSet& DataSet);
    void QrContFormProAfterPost(TDataSet& DataSet);
    void QrFactureACNewRecord(TDataSet& DataSet);
    void QrFactureAC2NewRecord(TDataSet& DataSet);
    void CdsAvoirBeforePost(TDataSet& DataSet);
    void CdsRgltRecetteTYPE_DFGetText(TField& Sender, QString& Text, bool DisplayText);

private:
    void DefinirDataSets();
    void DefinirRequetes();
};

inline TMdBaseFactDev* MdBaseFactDev = nullptr;
