#pragma once
// "Détail": the customers of a prospect code with their receipts, invoices, quotes and orders.

#include "FDetailLignes.h"

class TFrmDetailProspect : public TFrmDetailLignes {
    Q_OBJECT
public:
    explicit TFrmDetailProspect(QWidget* Parent);
};
