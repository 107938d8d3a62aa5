#pragma once
// The professional-training contribution rate by year (table CONT_FORM_PRO) as the list "Taux de
// la contribution à la formation professionnelle" and its entry form edit it. A row not forced
// holds the program's rate, which the recomputation rewrites.

#include "MTableAnnuelle.h"

class TMdContFormPro : public TMdTableAnnuelle {
    Q_OBJECT
public:
    explicit TMdContFormPro(QObject* owner = nullptr);
    ~TMdContFormPro() override;

    TSQuery& TblContFormPro = Requete;
    TSUpdateSQL& UpdContFormPro = Maj;
    TSDataSource& DsContFormPro = Source;

    // "Supprimer", after the confirmation the settings ask for; no other check. True when deleted.
    bool Supprimer();

private:
    void TblContFormProNewRecord(TDataSet& DataSet);
    void TblContFormProBeforePost(TDataSet& DataSet);
};

inline TMdContFormPro* MdContFormPro = nullptr;
