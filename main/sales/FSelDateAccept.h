#pragma once
// The date on which a quote or an order was accepted, a supplier order sent or its articles
// received.

#include "FDateDocument.h"

class TFrmSelDateAccept : public TFrmDateDocument {
    Q_OBJECT
public:
    explicit TFrmSelDateAccept(const QString& TypeDF, QWidget* parent = nullptr);
};
