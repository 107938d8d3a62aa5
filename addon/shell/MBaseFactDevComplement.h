#pragma once
// The add-on's base data module: its one connection to the main program's database, the datasets
// several of its screens share, the numbering of the documents it creates (the main program's
// own routine, so that both give the same number), the VAT rate of a code and the posting of
// sales. The main program has a module of the same name; this one lives in the namespace
// Complement so that a program may hold both.

#include "Database.h"
#include "NumerotationDocuments.h"
#include "Query.h"
#include "StoredProc.h"
#include "UpdateSQL.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <initializer_list>

namespace Complement {

class TMdBaseFactDev : public QObject, public TNumerotationDocuments {
    Q_OBJECT
public:
    // Builds the datasets and binds them to VaDovuzADO (InitDataModule).
    explicit TMdBaseFactDev(QObject* owner = nullptr);
    ~TMdBaseFactDev() override;

    // Connects VaDovuzADO to cheminBDD's file; a failure reaches the program body.
    void DataModuleCreate();

    // Next number of the kind ("FA", "DV", "BC", "AV", "CO") for a document of that date; empty,
    // after the error box, when it cannot be computed.
    QString Num_Fact(const QDate& Date_Fact, const QString& Type_DF);
    QString Num_Fact_AV(const QDate& Date_Fact);
    QString Num_Fact_AA(const QDate& Date_Fact);

    // Why a number typed by hand cannot be taken: "Saisie obligatoire" when blank, the text of
    // the kind of the document that has it already (any kind of FACTDEV, then the deposits and the
    // supplier orders), or the refusal of "/" and "\\"; empty when it can.
    QString RefusNumeroSaisi(const QString& Numero);

    // The rate of a VAT code (REC_TAUX_TVA).
    double RechTauxTVA(const QString& DFTypeTVA);

    // Posts a sales document (Valide "T", Annulee "F") or reverses its entry on the day Jour (both
    // "T", the day being then required) in the accounting transfer table, in the document's own
    // fiscal year; nothing for a company not liable to VAT. A database error reaches the caller.
    void Transfert_Compta_Validation(const QString& Client, const QString& Type_Facture, const QString& Num_Facture, int Recette_ID, int Order_ID,
        bool Reglement, const QString& Valide, const QString& Annulee, const QDate& Jour = {});
    // The same for a deposit document: posted when Valide is "T".
    void Transfert_Compta_Validation_AC(const QString& Client, const QString& Type_Facture, const QString& Num_Facture, int Recette_ID, int Order_ID,
        bool Reglement, const QString& Valide, const QString& Annulee);

    // Writes the cached changes of DataSet in one transaction, then forgets them; on a failure
    // rolls back, keeps them pending and throws again. Every cached dataset's after-post runs it.
    void AppliquerCache(TDataSet& DataSet);

    TDatabase VaDovuzADO;

    TQuery QrEntreprise, QrServPers, QrRechServPers, QrSAPParam, QrParamGene;
    TQuery QrParamGeneSR;
    TUpdateSQL UpdParamGeneSR;
    TQuery TblResto;
    TUpdateSQL UpdResto;
    TQuery QrRechPref, QrPrefixe, QrRechNbFact, QrPaiement, QrRechDecla;
    TQuery QrClient, QrRechClient, QrCliSAP, QrCliSAPMAJ, QrRechClientSAP, QrClientSAP;
    TQuery QrRechClientsEligibles2, QrRechClientsEligibles, QrRechPaysNaiss;
    TQuery QrRechINSEE;
    TUpdateSQL UpdRechINSEE;
    TQuery TblDdePaiement, TblDdePaiementDetail, QrSAPDdePaiement, QrLienFactCoop, QrRechInterventions;
    TQuery TblModelesMail;
    TQuery QrExerciceDocument, QrRechNumero;
    TStoredProc SpSuppSAPRechInsee, SpMajStatutClient, SpMajStatutClientDesinscrit, SpMajContactClient;
    TStoredProc SpPurgeErreurTransfert, SpTransfertVenteVal, SpTransfertVenteAnnul, SpTransfertVenteValAcpt, SpRecTauxTVA;

private:
    void lecture(TQuery& Requete, const char* Nom, const QString& Sql);
    void enCache(TQuery& Requete, TUpdateSQL& Maj, const char* Nom, const QString& Sql, const QString& Table, const QStringList& Cles);
    void procedure(TStoredProc& Procedure, const char* Nom, const char* NomProcedure);
    // Unprepares, prepares, sets the inputs by name and runs the procedure.
    void executer(TStoredProc& Procedure, std::initializer_list<std::pair<const char*, QVariant>> Entrees);
    bool assujetti();
    // The fiscal year of the document: ID_EXERCICE of its FACTDEV row, or of its FACTACT row for a
    // deposit; 0 when it has none.
    int exerciceDocument(const QString& Num_Facture, bool Acompte);
    // PURGE_ERREUR_TRANSFERT, then nothing more unless the company is liable to VAT.
    bool debutTransfert();
};

// The add-on's one instance, created by its program body before any window.
inline TMdBaseFactDev* MdBaseFactDev = nullptr;

} // namespace Complement
