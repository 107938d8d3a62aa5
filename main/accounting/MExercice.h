#pragma once
// The fiscal years (table EXERCICES) as their window keeps them: the new year proposed after the
// latest one, the checks before a year is stored, and the write of the year together with the
// default flag it takes from another year, in one transaction.

#include "DonneesReference.h"

class TMdExercice : public TDonneesReference {
    Q_OBJECT
public:
    explicit TMdExercice(QObject* owner = nullptr);
    ~TMdExercice() override;

    TSQuery& QrExercice = Requete;
    TSDataSource& DsExercice = Source;
    TSUpdateSQL& UpdExercice = Maj;
    TSQuery QrRechEx;
    TSQuery QrTestExercice;
    TSQuery QrVerifDate;
    TSQuery QrVerifDate2;
    TSQuery QrRecette;
    TSQuery QrExeDefault;
    TSUpdateSQL UpdExeDefault;
    TSStoredProc SpNumExercice;

    // The number of open years.
    int ExercicesOuverts();

private:
    void QrExerciceNewRecord(TDataSet& DataSet);
    void QrExerciceBeforePost(TDataSet& DataSet);
    void QrExerciceAfterPost(TDataSet& DataSet);
    // True when an operation of the year lies outside the new dates.
    bool OperationsHorsDates(TDataSet& DataSet);

    // The default flag of another year was cleared in QrExeDefault's cache by the last check.
    bool defautDeplace_ = false;
};

inline TMdExercice* MdExercice = nullptr;
