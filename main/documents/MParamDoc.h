#pragma once
// The document types (PARAMS zone "TYPE_DOC"), only ever added: a type is its label, which the
// attached documents store, unique with its letter case.

#include "DonneesReference.h"

class TMdParamDoc : public TDonneesReference {
    Q_OBJECT
public:
    explicit TMdParamDoc(QObject* owner = nullptr);
    ~TMdParamDoc() override;

    TSQuery& TblParamDoc = Requete;
    TSQuery QrTestParamDoc;

private:
    void Controler(TDataSet& DataSet);
};

inline TMdParamDoc* MdParamDoc = nullptr;
