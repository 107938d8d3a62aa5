#pragma once
// The prospect codes: how customers were acquired, with the customers carrying each code, what
// was invoiced to them and how many were invoiced, as the database computes them; the detail of a
// code's customers and the export of the list.

#include "ClientDataSet.h"
#include "DonneesReference.h"

class TMdProspect : public TDonneesReference {
    Q_OBJECT
public:
    explicit TMdProspect(QObject* owner = nullptr);
    ~TMdProspect() override;

    TSQuery& QrProspect = Requete;
    TSUpdateSQL& UpdProspect = Maj;
    TSQuery QrTestProspect, QrClient;
    TSStoredProc SpCalculProspect, SpSuppProspect;
    // The customers of one code with their receipts and their invoices, quotes and orders.
    TClientDataSet CdsDetail;
    TSDataSource DsDetail;

    // The figures of every code computed again.
    void Recalculer();
    // CdsDetail refilled with the customers of the code, on its first row; false when none.
    bool RemplirDetail(const QString& Prospect);
    // The codes with their figures as "export_prospects-<moment>.xlsx" in the export folder, with
    // the log of the run. The workbook; a failure is thrown once the log is closed.
    QString Exporter();

private:
    void Controler(TDataSet& DataSet);
    void ControlerSuppression(TDataSet& DataSet);
};

inline TMdProspect* MdProspect = nullptr;
