#pragma once
// "Ajouter contact client": the entry of one contact of the customer typed on a document, in the
// sales module's in-memory contacts; nothing is written before the document is saved.

#include "FicheContact.h"

class TFrmAjoutContactClientFact : public TFicheContact {
    Q_OBJECT
public:
    explicit TFrmAjoutContactClientFact(QWidget* parent = nullptr);
    ~TFrmAjoutContactClientFact() override;
};

inline TFrmAjoutContactClientFact* FrmAjoutContactClientFact = nullptr;
