#pragma once
// The VAT-exemption thresholds by year (table SEUILS_TVA) as the list "Seuils de la franchise en
// base de TVA" and its entry window edit them: a year's four amounts are typed ("Forcer les taux ")
// or taken from the official thresholds the database keeps (SEUILS_TVA_ANNEE).

#include "MTableAnnuelle.h"

class TMdSeuilsTVA : public TMdTableAnnuelle {
    Q_OBJECT
public:
    explicit TMdSeuilsTVA(QObject* owner = nullptr);
    ~TMdSeuilsTVA() override;

    TSQuery& QrSeuilsTVA = Requete;
    TSUpdateSQL& UpdSeuilsTVA = Maj;
    TSDataSource& DsSeuilsTVA = Source;
    // The sales documents of a year that has a rate set.
    TSQuery QrRechFactures;
    // The official thresholds of a year for the company.
    TSQuery QrSeuilsOfficiels;

    // The row's amounts become the official ones of its year; a year without them keeps its
    // amounts after the information, and the operation stops silently.
    void RecalculSeuils();
    // "Supprimer": refused for a year with documents, asked when the settings want it. True when
    // deleted.
    bool Supprimer();

private:
    void QrSeuilsTVANewRecord(TDataSet& DataSet);
    void QrSeuilsTVABeforePost(TDataSet& DataSet);
    // Refuses the post when the tolerance is below its threshold.
    void ControlerTolerance(const char* Seuil, const char* Tolerance, const QString& Activite);
};

// The four amounts of a year, in the order of the entry window.
extern const QStringList MontantsSeuilsTVA;

inline TMdSeuilsTVA* MdSeuilsTVA = nullptr;
